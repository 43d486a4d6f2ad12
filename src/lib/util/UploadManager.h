#pragma once

#include "UploadItem.h"
#include "UploadOutcome.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// Sends the pictures of a list to a server one at a time, in list order: for each item one POST
// of the raw JPEG to the upload address, with its caption, position, date, orientation and
// upload id in the query. It reports completed() once every item was accepted, failToUpload() at
// the first failure (the items after it are not sent; outcome() says why). An item without
// bytes is read from the file at its URL.
//
// An answer is read up to MAX_ANSWER_BYTES, and must have come whole ANSWER_TIMEOUT_MS after
// the body went out; a POST is never sent twice by the network layer (a dropped connection is
// a failure).
class UploadManager : public QObject
{
    Q_OBJECT
public:
    // The wait without any data on the connection before a request counts as failed.
    static constexpr int IDLE_TIMEOUT_MS = 5 * 60 * 1000;
    // The wait for the whole answer once the body is sent, however slowly it trickles in.
    static constexpr int ANSWER_TIMEOUT_MS = 60 * 1000;
    // The park's answers are a few bytes of JSON; anything longer is not read.
    static constexpr qint64 MAX_ANSWER_BYTES = 64 * 1024;

    explicit UploadManager(const QUrl &uploadUrl, QObject *parent = nullptr);
    ~UploadManager() override;

    void startUploading(const QList<UploadItem> &list);
    // Drops the file read and the request in progress; no event follows.
    void stopUploading();

    // Tests shorten the idle time-out; the app never does.
    static void setIdleTimeoutForTests(int ms);

    // The query of one item: caption, lng, lat, date_taken, orientation in that order, every
    // value percent-encoded from UTF-8 (only letters, digits and - . _ ~ stay), empty ones kept;
    // then upload_id when the item has a valid one (32 hexadecimal digits).
    static QByteArray query(const UploadItem &item);
    static bool isUploadId(const QString &id);

    // Why the last upload ended.
    UploadOutcome outcome() const { return m_outcome; }

signals:
    void completed();
    void failToUpload();
    // The body of the item being sent: bytes gone out of the total.
    void progress(qint64 sent, qint64 total);

private:
    void sendNext();
    void send(const QByteArray &bytes);
    void onFileRead();
    void onReplyFinished();
    void onUploadProgress(qint64 sent, qint64 total);
    void onAnswerBytes();
    void onAnswerTimeout();
    void dropReply();
    void fail(const UploadOutcome &outcome);

    QUrl m_uploadUrl;
    QList<UploadItem> m_items;
    qsizetype m_next = 0;
    UploadItem m_current;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_answer;
    bool m_answerTooLong = false;
    bool m_answerLate = false;
    QTimer m_answerTimer;
    UploadOutcome m_outcome;
    std::unique_ptr<QFutureWatcher<QByteArray>> m_fileRead;
    bool m_running = false;
};
