#pragma once

#include "PictureStore.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerResponse>

class BodyLimitTcpServer;

// The HTTP side: the upload address, the public page of pictures, the picture files, and the
// review page with its approve and reject actions (those answer loopback peers only).
class ParkServer
{
public:
    static inline const QString UPLOAD_PATH = QStringLiteral("/vildra/api/gateway/photo/addPhotoRaw");

    ParkServer(PictureStore &store, qint64 maxBody);
    ~ParkServer();

    // The port listened on, or 0 when the address could not be taken.
    quint16 listen(const QHostAddress &address, quint16 port);

    // A body the server keeps: a JPEG that a picture reader takes, no larger than the limit.
    static bool isJpeg(const QByteArray &body);

private:
    void addRoutes();
    QHttpServerResponse upload(const QHttpServerRequest &request);
    QHttpServerResponse picture(const QString &id, const QHttpServerRequest &request);
    QHttpServerResponse reviewAction(const QString &id, const QString &action, const QHttpServerRequest &request);
    QHttpServerResponse pictureList(const QHttpServerRequest &request);

    PictureStore &m_store;
    qint64 m_maxBody;
    QHttpServer m_http;
    BodyLimitTcpServer *m_tcp = nullptr;
};
