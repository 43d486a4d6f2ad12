#pragma once

#include "PictureStore.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerResponse>

class BodyLimitTcpServer;
class ReviewerAccess;

// The HTTP side: the upload address, the public page of pictures, the picture files, the
// sign-in page, and the review page with its approve and reject actions (those, the listing of
// pictures and the pictures not yet approved for signed-in reviewers only, see ReviewerAccess).
class ParkServer
{
public:
    static inline const QString UPLOAD_PATH = QStringLiteral("/vildra/api/gateway/photo/addPhotoRaw");

    ParkServer(PictureStore &store, qint64 maxBody, ReviewerAccess &access);
    ~ParkServer();

    // The port listened on, or 0 when the address could not be taken.
    quint16 listen(const QHostAddress &address, quint16 port);

    // A body the server keeps: a JPEG that a picture reader takes, no larger than the limit.
    static bool isJpeg(const QByteArray &body);

private:
    void addRoutes();
    QHttpServerResponse upload(const QHttpServerRequest &request);
    QHttpServerResponse picture(const QString &id, const QHttpServerRequest &request);
    QHttpServerResponse mapPage(const QHttpServerRequest &request);
    QHttpServerResponse reviewPage(const QHttpServerRequest &request);
    QHttpServerResponse reviewAction(const QString &id, const QString &action, const QHttpServerRequest &request);
    QHttpServerResponse pictureList(const QHttpServerRequest &request);

    PictureStore &m_store;
    qint64 m_maxBody;
    ReviewerAccess &m_access;
    QHttpServer m_http;
    BodyLimitTcpServer *m_tcp = nullptr;
};
