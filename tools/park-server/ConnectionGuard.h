#pragma once

#include "ChunkedBody.h"
#include "UploadService.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

class QTcpSocket;
class QTemporaryFile;

// Stands between one connection and the HTTP server, which keeps a whole request in memory
// before it hands it on. It reads each request's head itself, within bounds, and takes uploads
// off the HTTP server altogether: their bodies go to a partial file as they arrive. Every other
// request it hands to the HTTP server, counting its bytes so that it knows where the next
// request starts. A connection that sends nothing for a while, or whose request has not come
// whole by its deadline, is closed, and an upload's partial file removed with it.
//
// The guard is connected to the socket's readyRead before the HTTP server, so it sees every
// byte first; it learns what the HTTP server left through a second slot connected after.
class ConnectionGuard : public QObject
{
    Q_OBJECT
public:
    struct Limits {
        qint64 maxBody = 0;
        int headBytes = 16 * 1024;
        int targetBytes = 8 * 1024;
        // The body of any other request, which the HTTP server keeps whole: forms, no more.
        qint64 passedBodyBytes = 64 * 1024;
        int idleMs = 15000;
        int requestMs = 60000;          // the least time a request has to arrive whole
        qint64 bytesPerSecond = 32 * 1024; // and a second more for each of these of its body
    };

    ConnectionGuard(QTcpSocket *socket, UploadService &uploads, const Limits &limits);
    ~ConnectionGuard() override;

    // The socket's bytes that the guard reads itself.
    static constexpr qint64 READ_BUFFER = 64 * 1024;

signals:
    // The HTTP server is to answer this connection from now on.
    void handOver(QTcpSocket *socket);

private:
    enum class Mode { Head, Upload, Pass, Drain, Closing };

    void readyRead();
    void afterHttpServerRead();
    bool stepHead();
    bool stepUpload();
    bool stepPass();
    void dropAll();
    void startUpload(const RequestHead &head);
    void finishUpload();
    void refuse(const UploadAnswer &answer, qint64 bodyToDrop);
    void endUpload();
    void timedOut();
    void startDeadline(qint64 bodyBytes);

    QTcpSocket *m_socket;
    UploadService &m_uploads;
    Limits m_limits;
    Mode m_mode = Mode::Head;
    bool m_handedOver = false;
    // Bytes at the front of the socket's buffer that were looked at already, and where the
    // guard is in the buffer while it reads.
    qint64 m_seen = 0;
    qint64 m_at = 0;
    // The head so far; `m_headClean` while none of it went to the HTTP server.
    QByteArray m_head;
    bool m_headClean = true;
    qint64 m_passLeft = 0; // -1: a chunked body, whose end only the HTTP server finds
    qint64 m_passed = 0;
    qint64 m_dropLeft = 0;
    qint64 m_dropped = 0;
    bool m_closeAfterAnswer = false;

    std::unique_ptr<QTemporaryFile> m_body;
    std::optional<ChunkedBody> m_chunked;
    qint64 m_bodyLeft = 0;
    qint64 m_bodyReceived = 0;
    bool m_keepAlive = true;
    bool m_reserved = false;
    UploadService::Upload m_upload;

    QTimer m_idle;
    QTimer m_deadline;
};
