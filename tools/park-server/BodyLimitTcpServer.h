#pragma once

#include "ConnectionGuard.h"

#include <QTcpServer>

class UploadService;

// The listening socket of the HTTP server. Each connection gets a ConnectionGuard, which bounds
// what it may send and takes the uploads; the HTTP server gets a connection once its first
// request is one the guard hands on.
class BodyLimitTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    BodyLimitTcpServer(UploadService &uploads, const ConnectionGuard::Limits &limits, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr handle) override;

private:
    UploadService &m_uploads;
    ConnectionGuard::Limits m_limits;
};
