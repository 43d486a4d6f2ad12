#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <memory>

class Iterator;
class QNetworkAccessManager;
class QNetworkReply;

// Sends the pictures of a list to a server one at a time, in list order: for each item one POST
// of the raw JPEG to the upload address, with its caption, position, date and orientation in the
// query. It reports completed() once every item was accepted, failToUpload() at the first
// failure (the items after it are not sent). Each item is a map with "comments", "longitude",
// "latitude", "dateTake", "url" (texts), "orientation" (a number) and "mediaPromise" (the bytes,
// or nothing: then the file at "url" is read).
class UploadManager : public QObject
{
    Q_OBJECT
public:
    // The wait without any data on the connection before a request counts as failed.
    static constexpr int IDLE_TIMEOUT_MS = 5 * 60 * 1000;

    explicit UploadManager(const QUrl &uploadUrl, QObject *parent = nullptr);
    ~UploadManager() override;

    void startUploading(const QVariantList &list);
    // Drops the file read and the request in progress; no event follows.
    void stopUploading();

    // Tests shorten the idle time-out; the app never does.
    static void setIdleTimeoutForTests(int ms);

    // The query of one item: caption, lng, lat, date_taken, orientation in that order, every
    // value percent-encoded from UTF-8 (only letters, digits and - . _ ~ stay), empty ones kept.
    static QByteArray query(const QVariantMap &item);
    // The server's answer: true when it accepted the picture. Not JSON, or a `status` that
    // loosely equals 0 (0, "0", "", false), is a refusal; any other `status`, or none, accepts.
    static bool accepted(const QByteArray &response);

signals:
    void completed();
    void failToUpload();

private:
    void sendNext();
    void send(const QByteArray &bytes);
    void onFileRead();
    void onReplyFinished();
    void fail();

    QUrl m_uploadUrl;
    std::unique_ptr<Iterator> m_items;
    QVariantMap m_current;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QFutureWatcher<QByteArray>> m_fileRead;
    bool m_running = false;
};
