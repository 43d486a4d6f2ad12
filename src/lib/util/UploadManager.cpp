#include "UploadManager.h"

#include "OneShotUploadBody.h"
#include "TimeScale.h"
#include "UploadProtocol.h"

#include "StorageFile.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Returned by reference so that setIdleTimeoutForTests() can change it; send() reads it for each
// request, so a change applies from the next one.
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
} // namespace

UploadManager::UploadManager(const QUrl &uploadUrl, QObject *parent)
    : QObject(parent), m_uploadUrl(uploadUrl), m_network(new QNetworkAccessManager(this))
{
    m_answerTimer.setSingleShot(true);
    connect(&m_answerTimer, &QTimer::timeout, this, &UploadManager::onAnswerTimeout);
}

UploadManager::~UploadManager()
{
    stopUploading();
}

void UploadManager::setIdleTimeoutForTests(int ms)
{
    idleTimeout() = ms > 0 ? ms : IDLE_TIMEOUT_MS;
}

void UploadManager::startUploading(const QList<UploadItem> &list)
{
    stopUploading();
    m_items = list;
    m_next = 0;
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
    dropReply();
}

void UploadManager::dropReply()
{
    m_answerTimer.stop();
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_answer.clear();
}

void UploadManager::sendNext()
{
    if (!m_running)
        return;
    if (m_next >= m_items.size()) {
        m_running = false;
        emit completed();
        return;
    }
    m_current = m_items.at(m_next++);
    if (!m_current.bytes.isEmpty()) {
        send(m_current.bytes);
        return;
    }
    m_fileRead = std::make_unique<QFutureWatcher<QByteArray>>();
    connect(m_fileRead.get(), &QFutureWatcherBase::finished, this, &UploadManager::onFileRead);
    m_fileRead->setFuture(QtConcurrent::run(readWhole, m_current.url));
}

void UploadManager::onFileRead()
{
    const QByteArray bytes = m_fileRead->result();
    m_fileRead.reset();
    if (bytes.isEmpty()) {
        fail(UploadOutcome::Kind::Unreadable);
        return;
    }
    m_current.bytes = bytes;
    send(bytes);
}

QByteArray UploadManager::query(const UploadItem &item)
{
    const QString &id = item.uploadId;
    const auto part = [&](const char *key, const QString &value) {
        return QByteArray(key) + '=' + value.toUtf8().toPercentEncoding();
    };
    using namespace UploadProtocol::Query;
    return part(CAPTION, item.comments) + '&' + part(LONGITUDE, item.longitude) + '&' + part(LATITUDE, item.latitude)
        + '&' + part(DATE_TAKEN, item.dateTake) + '&' + part(ORIENTATION, QString::number(item.orientation))
        + (isUploadId(id) ? QByteArray("&") + UPLOAD_ID + '=' + id.toLatin1() : QByteArray());
}

bool UploadManager::isUploadId(const QString &id)
{
    static const QRegularExpression hex32(QStringLiteral("\\A[0-9a-f]{32}\\z"));
    return hex32.match(id).hasMatch();
}

void UploadManager::send(const QByteArray &bytes)
{
    QUrl url = m_uploadUrl;
    url.setQuery(QString::fromLatin1(query(m_current)), QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, qint64(bytes.size()));
    request.setTransferTimeout(idleTimeout());
    // A redirect would turn the POST into a GET somewhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The body streams from a device that cannot rewind, so a dropped connection is reported
    // rather than the POST sent again; HTTP/2 would bring its own resending.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Every try on a fresh connection: one the server has quietly closed meanwhile would drop
    // the request at once.
    m_network->clearConnectionCache();
    m_answer.clear();
    m_answerTooLong = false;
    m_answerLate = false;
    auto *body = new OneShotUploadBody(bytes);
    m_reply = m_network->post(request, body);
    body->setParent(m_reply);
    // Qt reads ahead of what is taken only this far.
    m_reply->setReadBufferSize(MAX_ANSWER_BYTES);
    connect(m_reply, &QNetworkReply::finished, this, &UploadManager::onReplyFinished);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &UploadManager::onUploadProgress);
    connect(m_reply, &QNetworkReply::readyRead, this, &UploadManager::onAnswerBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &UploadManager::onAnswerBytes);
}

void UploadManager::onUploadProgress(qint64 sent, qint64 total)
{
    if (total <= 0)
        return;
    emit progress(sent, total);
    if (sent >= total && !m_answerTimer.isActive() && !m_answerLate)
        m_answerTimer.start(TimeScale::ms(ANSWER_TIMEOUT_MS));
}

void UploadManager::onAnswerBytes()
{
    if (!m_reply)
        return;
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() > MAX_ANSWER_BYTES)
        m_answerTooLong = true;
    while (!m_answerTooLong && m_reply->bytesAvailable() > 0) {
        m_answer += m_reply->read(MAX_ANSWER_BYTES + 1 - m_answer.size());
        m_answerTooLong = m_answer.size() > MAX_ANSWER_BYTES;
    }
    if (m_answerTooLong)
        m_reply->abort(); // finished() follows at once
}

void UploadManager::onAnswerTimeout()
{
    m_answerLate = true;
    if (m_reply)
        m_reply->abort();
}

void UploadManager::onReplyFinished()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    m_answerTimer.stop();
    if (!reply)
        return;
    reply->disconnect(this);
    reply->deleteLater();
    if (!m_answerTooLong && !m_answerLate && reply->bytesAvailable() > 0)
        m_answer += reply->read(MAX_ANSWER_BYTES + 1 - m_answer.size());
    const bool tooLong = m_answerTooLong || m_answer.size() > MAX_ANSWER_BYTES;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An answer too long or too late is no answer from the park: the picture may still go later.
    const UploadOutcome outcome = tooLong || m_answerLate ? UploadOutcome(UploadOutcome::Kind::NoConnection)
                                                          : UploadOutcome::classify(reply->error(), status, m_answer);
    m_answer.clear();
    if (!outcome.accepted()) {
        fail(outcome);
        return;
    }
    m_outcome = outcome;
    sendNext();
}

void UploadManager::fail(const UploadOutcome &outcome)
{
    m_running = false;
    m_outcome = outcome;
    emit failToUpload();
}
