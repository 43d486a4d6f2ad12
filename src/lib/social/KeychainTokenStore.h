#pragma once

#include "TokenStore.h"

#include <QObject>

// The token in the operating system's keychain, and nowhere else: the keychain library's
// plain-file fallback stays off, so a device without a keychain keeps no token at all.
class KeychainTokenStore : public QObject, public TokenStore
{
    Q_OBJECT
public:
    explicit KeychainTokenStore(QString service, QObject *parent = nullptr);

    void read(const QString &key, ReadCallback done) override;
    void write(const QString &key, const QString &token) override;
    void remove(const QString &key) override;

private:
    QString m_service;
};
