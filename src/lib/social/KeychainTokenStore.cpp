/*
 * Each call starts one keychain job of its own and returns at once; only a read reports back,
 * while writes and removals end silently. The jobs are children of the store and delete themselves
 * when finished, so no method keeps a pointer to one.
 */
#include "KeychainTokenStore.h"

#include <qt6keychain/keychain.h>

#include <QPointer>

KeychainTokenStore::KeychainTokenStore(QString service, QObject *parent)
    : QObject(parent), m_service(std::move(service))
{
}

void KeychainTokenStore::read(const QString &key, ReadCallback done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job *finished) {
        auto *reading = static_cast<QKeychain::ReadPasswordJob *>(finished);
        // A missing entry and a refused keychain both come out as the empty token, which callers
        // take to mean that none is kept.
        done(reading->error() == QKeychain::NoError ? reading->textData() : QString());
    });
    job->start();
}

void KeychainTokenStore::write(const QString &key, const QString &token)
{
    auto *job = new QKeychain::WritePasswordJob(m_service, this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(token);
    // A failed write (no keychain) is no error of the visitor's: the token lives for this run only.
    job->start();
}

void KeychainTokenStore::remove(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service, this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
}
