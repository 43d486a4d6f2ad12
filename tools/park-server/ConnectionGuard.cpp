/*
 * Runs a state machine over one socket's buffer. readyRead starts behind the bytes already looked
 * at and repeats the step of the current mode until that step returns false. Head chooses between
 * Upload, Pass and a refusal; a passed request and a kept-alive upload lead back to Head. Bytes of
 * passed requests are only peeked at, since the HTTP server has to read them itself, while upload
 * bytes are consumed here. An upload's partial file and its reserved slot are given back through
 * endUpload, whichever way the upload ends.
 */
#include "ConnectionGuard.h"

#include "lib/util/TimeScale.h"

#include <QTcpSocket>
#include <QTemporaryFile>

#include <limits>

ConnectionGuard::ConnectionGuard(QTcpSocket *socket, UploadService &uploads, const Limits &limits)
    : QObject(socket), m_socket(socket), m_uploads(uploads), m_limits(limits)
{
    // What the system has received stays with the system until it is read here: a connection
    // costs this much memory at most, however much it sends.
    socket->setReadBufferSize(READ_BUFFER);
    m_idle.setSingleShot(true);
    // At least 1 ms, so that a scaled-down time never becomes a zero interval.
    m_idle.setInterval(qMax(1, TimeScale::ms(limits.idleMs)));
    m_deadline.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &ConnectionGuard::timedOut);
    connect(&m_deadline, &QTimer::timeout, this, &ConnectionGuard::timedOut);
    connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::readyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        // Sending counts as activity too, so a client that reads a long answer slowly is not taken
        // for idle.
        m_idle.start();
        if (m_closeAfterAnswer && m_socket->bytesToWrite() == 0)
            m_socket->disconnectFromHost();
    });
    // Until it is handed over, the connection is the guard's to end.
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        // Gives the upload slot back at once rather than when the deferred deletion reaches the
        // destructor.
        endUpload();
        if (!m_handedOver)
            m_socket->deleteLater();
    });
    m_idle.start();
}

ConnectionGuard::~ConnectionGuard()
{
    endUpload();
}

void ConnectionGuard::readyRead()
{
    m_idle.start();
    // Bytes before m_seen were counted in an earlier round and may still lie unread in the buffer;
    // starting at 0 would count them twice.
    m_at = m_seen;
    for (bool more = true; more;) {
        switch (m_mode) {
        case Mode::Head: more = stepHead(); break;
        case Mode::Upload: more = stepUpload(); break;
        case Mode::Pass: more = stepPass(); break;
        case Mode::Drain:
        case Mode::Closing: dropAll(); more = false; break;
        }
    }
    // The HTTP server reads what is left now, a head's start included.
    if (m_mode == Mode::Head && m_handedOver && !m_head.isEmpty())
        m_headClean = false;
    m_seen = m_socket->bytesAvailable();
}

// Runs after the HTTP server's slot for the same signal. That server may have emptied the buffer,
// so the count taken in readyRead would be too high and the next bytes would be skipped as already
// seen.
void ConnectionGuard::afterHttpServerRead()
{
    m_seen = m_socket->bytesAvailable();
}

// The time allowed grows with the body. With the default limits a body of 64 KiB gets 60000 +
// 65536 * 1000 / 32768 = 62000 ms.
void ConnectionGuard::startDeadline(qint64 bodyBytes)
{
    const qint64 ms = m_limits.requestMs + bodyBytes * 1000 / qMax<qint64>(1, m_limits.bytesPerSecond);
    m_deadline.start(qMax(1, TimeScale::ms(int(qMin<qint64>(ms, std::numeric_limits<int>::max())))));
}

bool ConnectionGuard::stepHead()
{
    const qint64 available = m_socket->bytesAvailable();
    if (m_at >= available)
        return false;
    if (m_head.isEmpty()) {
        // A head can be taken from the HTTP server only while it has seen none of it.
        m_headClean = m_at == 0;
        startDeadline(0);
    }
    // Capped so that m_head holds at most the head limit and four bytes more, however much is
    // buffered.
    const qint64 take = qMin(available - m_at, qint64(m_limits.headBytes) + 4 - m_head.size());
    // Peeked, not read: if the request is passed on, the HTTP server needs these same bytes.
    m_head += m_socket->peek(m_at + take).mid(m_at);
    m_at += take;
    const qsizetype length = RequestHead::lengthIn(m_head);
    if (length < 0 || length > m_limits.headBytes) {
        if (m_head.size() > m_limits.headBytes)
            refuse(UploadAnswer::refused(431, UploadProtocol::Reason::TOO_LARGE, QStringLiteral("The request's header is over 16 KiB")), -1);
        return false;
    }
    // Back to the first byte after the head.
    m_at -= m_head.size() - length;
    const RequestHead head = RequestHead::parse(m_head.left(length));
    const bool clean = m_headClean;
    m_head.clear();
    if (!head.valid) {
        refuse(UploadAnswer::refused(400, UploadProtocol::Reason::BAD_REQUEST, QStringLiteral("Not an HTTP request")), -1);
        return false;
    }
    if (head.lengthAmbiguous()) {
        refuse(UploadAnswer::refused(400, UploadProtocol::Reason::BAD_REQUEST, QStringLiteral("The body's length is given twice")), -1);
        return false;
    }
    if (head.target.size() > m_limits.targetBytes) {
        refuse(UploadAnswer::refused(414, UploadProtocol::Reason::TOO_LARGE, QStringLiteral("The address is over 8 KiB")), -1);
        return false;
    }
    // Decided before the limit for passed bodies, because an upload is measured against its own,
    // separate limit.
    if (UploadService::isUpload(head)) {
        if (!clean) {
            // Part of it went to the HTTP server, which would keep the whole body in memory.
            refuse(UploadAnswer::refused(400, UploadProtocol::Reason::BAD_REQUEST, QStringLiteral("Send the upload on a connection of its own")), -1);
            return false;
        }
        // The head was clean, so it starts at the buffer's front and the skip removes nothing
        // else. What remains begins with the body, hence offset 0.
        m_socket->skip(m_at);
        m_at = 0;
        startUpload(head);
        // True even when startUpload refused: the loop then runs once more in the new mode and
        // drops what is buffered.
        return true;
    }
    const qint64 bodyLength = head.bodyLength();
    if (bodyLength == -2) {
        refuse(UploadAnswer::refused(400, UploadProtocol::Reason::BAD_REQUEST, QStringLiteral("The body's length is not a number")), -1);
        return false;
    }
    // A chunked body has length -1 and gets past this test; stepPass counts its bytes as they
    // come.
    if (bodyLength > m_limits.passedBodyBytes) {
        refuse(UploadAnswer::refused(413, UploadProtocol::Reason::TOO_LARGE, QStringLiteral("The body is too large")), bodyLength);
        return false;
    }
    m_passLeft = bodyLength;
    m_passed = 0;
    m_mode = Mode::Pass;
    startDeadline(bodyLength < 0 ? m_limits.passedBodyBytes : bodyLength);
    // Done once per connection. Later requests on it go through the same checks here, but the HTTP
    // server is already connected.
    if (!m_handedOver) {
        m_handedOver = true;
        emit handOver(m_socket);
        // After the HTTP server's own reader, which it has just connected.
        connect(m_socket, &QTcpSocket::readyRead, this, &ConnectionGuard::afterHttpServerRead);
        // The bytes that are here already: the HTTP server reads them at its first signal.
        QMetaObject::invokeMethod(m_socket, [socket = m_socket] { emit socket->readyRead(); }, Qt::QueuedConnection);
    }
    return true;
}

bool ConnectionGuard::stepPass()
{
    // A request without a body comes through here straight after its head, which stops the
    // deadline and looks for the next head in the same round.
    if (m_passLeft == 0) {
        m_deadline.stop();
        m_mode = Mode::Head;
        return true;
    }
    const qint64 fresh = m_socket->bytesAvailable() - m_at;
    if (fresh <= 0)
        return false;
    if (m_passLeft < 0) {
        // Chunked: the HTTP server finds its end; the connection ends with its answer.
        m_passed += fresh;
        m_at += fresh;
        m_closeAfterAnswer = true;
        // The raw bytes are counted, size lines included, so the limit has some room on top: 64 +
        // 16 = 80 KiB by default.
        if (m_passed > m_limits.passedBodyBytes + m_limits.headBytes)
            m_socket->abort();
        return false;
    }
    // With 100 new bytes and 60 left of the body, 60 are passed over; the next turn finds nothing
    // left and stepHead starts at the other 40.
    const qint64 n = qMin(fresh, m_passLeft);
    m_passLeft -= n;
    m_at += n;
    return true;
}

// Drain counts down the known rest of a refused body and then closes. Closing has no such end, so
// it adds up what still arrives and cuts the connection once that exceeds an upload's limit and a
// head.
void ConnectionGuard::dropAll()
{
    const qint64 n = m_socket->skip(m_socket->bytesAvailable());
    m_at = 0;
    if (m_mode == Mode::Drain) {
        m_dropLeft -= n;
        if (m_dropLeft <= 0) {
            m_mode = Mode::Closing;
            m_socket->disconnectFromHost();
        }
        return;
    }
    m_dropped += n;
    if (m_dropped > m_uploads.maxBody() + m_limits.headBytes)
        m_socket->abort();
}

// Answers and ends the connection. bodyToDrop is the body's length still to come from m_at on, or
// -1 to close without waiting for it. For a body of 100000 bytes with 20000 already buffered,
// 80000 are left to drain.
void ConnectionGuard::refuse(const UploadAnswer &answer, qint64 bodyToDrop)
{
    endUpload();
    const qint64 here = m_socket->bytesAvailable() - m_at;
    m_socket->skip(m_socket->bytesAvailable());
    m_at = 0;
    m_socket->write(answer.toHttp(true));
    // The rest of a body of known length is read and dropped, so that the client, still
    // sending, reads the answer rather than a reset connection.
    m_dropLeft = bodyToDrop < 0 ? 0 : bodyToDrop - here;
    if (bodyToDrop >= 0 && m_dropLeft > 0) {
        m_mode = Mode::Drain;
    } else {
        m_mode = Mode::Closing;
        m_socket->disconnectFromHost();
    }
}

// The tests that need no resources come first. Once m_reserved is set, a later refusal gives the
// slot back through endUpload, so the flag has to follow tryReserve directly.
void ConnectionGuard::startUpload(const RequestHead &head)
{
    m_keepAlive = head.keepAlive();
    const qint64 length = head.bodyLength();
    // A client that waits to be told to send its body sends none after a refusal.
    const qint64 toDrop = head.expectsContinue() ? -1 : length;
    if (length == -2) {
        refuse(UploadAnswer::refused(400, UploadProtocol::Reason::BAD_REQUEST, QStringLiteral("The body's length is not a number")), -1);
        return;
    }
    if (length > m_uploads.maxBody()) {
        refuse(UploadAnswer::refused(413, UploadProtocol::Reason::TOO_LARGE, QStringLiteral("The picture is too large")), toDrop);
        return;
    }
    m_upload = {};
    if (const std::optional<UploadAnswer> early = m_uploads.check(head, &m_upload)) {
        refuse(*early, toDrop);
        return;
    }
    if (!m_uploads.tryReserve()) {
        refuse(UploadAnswer::refused(503, UploadProtocol::Reason::BUSY, QStringLiteral("Too many uploads at once; try again soon")), toDrop);
        return;
    }
    m_reserved = true;
    m_body = m_uploads.newBodyFile();
    if (!m_body) {
        refuse(UploadAnswer::refused(500, UploadProtocol::Reason::SERVER_ERROR, QStringLiteral("The picture could not be stored")), toDrop);
        return;
    }
    // Sent only when nothing is left to refuse, as the client starts its body on reading this.
    if (head.expectsContinue())
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    if (head.chunked())
        m_chunked.emplace();
    else
        m_chunked.reset();
    m_bodyLeft = length;
    m_bodyReceived = 0;
    m_mode = Mode::Upload;
    startDeadline(length >= 0 ? length : m_uploads.maxBody());
    // No further byte would arrive to bring stepUpload into action, so an empty body is finished
    // here.
    if (length == 0)
        finishUpload();
}

bool ConnectionGuard::stepUpload()
{
    const qint64 available = m_socket->bytesAvailable();
    if (available == 0)
        return false;
    QByteArray data;
    bool whole = false;
    if (m_chunked) {
        qsizetype used = 0;
        // Peeked first, because only the decoder knows where the body ends; just the bytes it used
        // are skipped, and a following request stays in the buffer.
        const ChunkedBody::State state = m_chunked->feed(m_socket->peek(available), &data, &used);
        m_socket->skip(used);
        if (state == ChunkedBody::State::Broken) {
            refuse(UploadAnswer::refused(400, UploadProtocol::Reason::BAD_REQUEST, QStringLiteral("The body's chunks are broken")), -1);
            return false;
        }
        whole = state == ChunkedBody::State::Done;
    } else {
        data = m_socket->read(qMin(available, m_bodyLeft));
        m_bodyLeft -= data.size();
        whole = m_bodyLeft == 0;
    }
    m_bodyReceived += data.size();
    // A declared length was checked in startUpload; this catches a chunked body, whose size shows
    // only as it arrives.
    if (m_bodyReceived > m_uploads.maxBody()) {
        refuse(UploadAnswer::refused(413, UploadProtocol::Reason::TOO_LARGE, QStringLiteral("The picture is too large")), -1);
        return false;
    }
    if (m_body->write(data) != data.size()) {
        refuse(UploadAnswer::refused(500, UploadProtocol::Reason::SERVER_ERROR, QStringLiteral("The picture could not be stored")), m_chunked ? -1 : m_bodyLeft);
        return false;
    }
    if (!whole)
        return false;
    finishUpload();
    // On a kept-alive connection the next head may be buffered already, and no new signal would
    // announce it.
    return m_mode == Mode::Head;
}

void ConnectionGuard::finishUpload()
{
    m_deadline.stop();
    // Must come before endUpload, which destroys the file that finish works on.
    const UploadAnswer answer = m_uploads.finish(*m_body, m_upload);
    endUpload();
    m_socket->write(answer.toHttp(!m_keepAlive));
    if (m_keepAlive) {
        m_mode = Mode::Head;
    } else {
        m_mode = Mode::Closing;
        m_socket->disconnectFromHost();
    }
}

// May be called repeatedly, and with no upload running: the flag makes sure that a slot is
// released once for each reservation.
void ConnectionGuard::endUpload()
{
    // The partial file goes with its QTemporaryFile.
    m_body.reset();
    if (m_reserved) {
        m_reserved = false;
        m_uploads.release();
    }
}

void ConnectionGuard::timedOut()
{
    endUpload();
    // In Head mode with nothing gathered the connection is merely between requests, and is closed
    // without an answer. In Closing an answer was already written, so no second one follows.
    const bool midRequest = m_mode != Mode::Head || !m_head.isEmpty();
    if (midRequest && m_mode != Mode::Closing) {
        m_socket->write(UploadAnswer::refused(408, UploadProtocol::Reason::BAD_REQUEST, QStringLiteral("The request did not arrive in time")).toHttp(true));
        // abort discards whatever is still waiting to be sent, so the answer is pushed out first.
        m_socket->flush();
    }
    if (midRequest)
        m_socket->abort();
    else
        m_socket->disconnectFromHost();
}
