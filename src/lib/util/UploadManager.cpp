#include "UploadManager.h"

#include "Iterator.h"

#include "StorageFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>

namespace {
int &idleTimeout()
{
    static int ms = UploadManager::IDLE_TIMEOUT_MS;
    return ms;
}

// The whole file, or a null array when it cannot be read. Runs on a worker thread.
QByteArray readWhole(const QString &url)
{
    const QUrl asUrl(url);
    const QString path = asUrl.isLocalFile() ? asUrl.toLocalFile() : url;
    // A regular file, opened without waiting, and never through a link out of the storage:
    // a record's name must not send whatever it was made to point at.
    const std::unique_ptr<QFile> file = StorageFile::openForReading(path);
    if (!file)
        return {};
    QByteArray bytes = file->readAll();
    if (file->error() != QFileDevice::NoError)
        return {};
    if (bytes.isNull())
        bytes = QByteArray("", 0);
    return bytes;
}

// The loose test against 0: numbers, texts that read as 0 (the empty one too) and false.
bool looselyZero(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble() == 0;
    case QJsonValue::Bool:
        return !value.toBool();
    case QJsonValue::String: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        return text.isEmpty() || (text.toDouble(&ok) == 0 && ok);
    }
    default:
        return false;
    }
}
} // namespace

UploadManager::UploadManager(const QUrl &uploadUrl, QObject *parent)
    : QObject(parent), m_uploadUrl(uploadUrl), m_network(new QNetworkAccessManager(this))
{
}

UploadManager::~UploadManager()
{
    stopUploading();
}

void UploadManager::setIdleTimeoutForTests(int ms)
{
    idleTimeout() = ms > 0 ? ms : IDLE_TIMEOUT_MS;
}

void UploadManager::startUploading(const QVariantList &list)
{
    stopUploading();
    m_items = std::make_unique<Iterator>(std::make_shared<QList<QVariant>>(list));
    m_running = true;
    sendNext();
}

void UploadManager::stopUploading()
{
    m_running = false;
    if (m_fileRead) {
        m_fileRead->disconnect(this);
        // The read itself cannot be interrupted; its result is dropped when it ends.
        QFutureWatcher<QByteArray> *watcher = m_fileRead.release();
        connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
        if (watcher->isFinished())
            watcher->deleteLater();
    }
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void UploadManager::sendNext()
{
    if (!m_running)
        return;
    if (!m_items->hasNext()) {
        m_running = false;
        emit completed();
        return;
    }
    m_current = m_items->getItem().toMap();
    const QVariant bytes = m_current.value(QStringLiteral("mediaPromise"));
    if (bytes.typeId() == QMetaType::QByteArray && !bytes.toByteArray().isEmpty()) {
        send(bytes.toByteArray());
        return;
    }
    m_fileRead = std::make_unique<QFutureWatcher<QByteArray>>();
    connect(m_fileRead.get(), &QFutureWatcherBase::finished, this, &UploadManager::onFileRead);
    m_fileRead->setFuture(QtConcurrent::run(readWhole, m_current.value(QStringLiteral("url")).toString()));
}

void UploadManager::onFileRead()
{
    const QByteArray bytes = m_fileRead->result();
    m_fileRead.reset();
    if (bytes.isEmpty()) {
        fail();
        return;
    }
    m_current.insert(QStringLiteral("mediaPromise"), bytes);
    send(bytes);
}

QByteArray UploadManager::query(const QVariantMap &item)
{
    const auto part = [&](const char *key, const QString &value) {
        return QByteArray(key) + '=' + value.toUtf8().toPercentEncoding();
    };
    return part("caption", item.value(QStringLiteral("comments")).toString()) + '&'
           + part("lng", item.value(QStringLiteral("longitude")).toString()) + '&'
           + part("lat", item.value(QStringLiteral("latitude")).toString()) + '&'
           + part("date_taken", item.value(QStringLiteral("dateTake")).toString()) + '&'
           + part("orientation", QString::number(item.value(QStringLiteral("orientation")).toUInt()));
}

void UploadManager::send(const QByteArray &bytes)
{
    QUrl url = m_uploadUrl;
    url.setQuery(QString::fromLatin1(query(m_current)), QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    request.setTransferTimeout(idleTimeout());
    // A redirect would turn the POST into a GET somewhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_network->post(request, bytes);
    connect(m_reply, &QNetworkReply::finished, this, &UploadManager::onReplyFinished);
}

bool UploadManager::accepted(const QByteArray &response)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(response, &error);
    // A reply that is JSON but no object carries no verdict: counted as a failure rather than
    // report a picture as uploaded on a page the server did not mean as an answer.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject answer = document.object();
    return !answer.contains(QStringLiteral("status")) || !looselyZero(answer.value(QStringLiteral("status")));
}

void UploadManager::onReplyFinished()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300 || !accepted(reply->readAll())) {
        fail();
        return;
    }
    sendNext();
}

void UploadManager::fail()
{
    m_running = false;
    emit failToUpload();
}
