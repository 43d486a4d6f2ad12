/*
 * Puts each accepted descriptor into a socket with its own guard, and queues that socket as a
 * pending connection only at the guard's handOver signal, so the HTTP server cannot pick it up
 * earlier.
 */
#include "BodyLimitTcpServer.h"

#include <QTcpSocket>

BodyLimitTcpServer::BodyLimitTcpServer(UploadService &uploads, const ConnectionGuard::Limits &limits, QObject *parent)
    : QTcpServer(parent), m_uploads(uploads), m_limits(limits)
{
}

void BodyLimitTcpServer::incomingConnection(qintptr handle)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    auto *guard = new ConnectionGuard(socket, m_uploads, m_limits);
    connect(guard, &ConnectionGuard::handOver, this, [this](QTcpSocket *handed) {
        addPendingConnection(handed);
        emit newConnection();
    });
}
