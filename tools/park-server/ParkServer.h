#pragma once

#include "ConnectionGuard.h"
#include "PageCache.h"
#include "PictureStore.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerResponse>

#include <memory>

class BodyLimitTcpServer;
class ReviewerAccess;
class UploadService;
struct ServerOptions;

// The HTTP side: the upload address (taken before the HTTP server by BodyLimitTcpServer's
// guards, UploadService), the public page of pictures, the picture files, the sign-in page, and
// the review page with its approve and reject actions (those, the listing of pictures and the
// pictures not yet approved for signed-in reviewers only, see ReviewerAccess), and the app's
// screenshots that its AppStream listing names.
class ParkServer
{
public:
    ParkServer(PictureStore &store, const ServerOptions &options, ReviewerAccess &access);
    ~ParkServer();

    // The port listened on, or 0 when the address could not be taken.
    quint16 listen(const QHostAddress &address, quint16 port);

private:
    void addRoutes();
    QHttpServerResponse picture(const QString &id, const QHttpServerRequest &request);
    QHttpServerResponse mapPage(const QHttpServerRequest &request);
    QHttpServerResponse reviewPage(const QHttpServerRequest &request);
    QHttpServerResponse reviewAction(const QString &id, const QString &action, const QHttpServerRequest &request);
    QHttpServerResponse pictureList(const QHttpServerRequest &request);
    QHttpServerResponse screenshot(const QString &name) const;

    PictureStore &m_store;
    ReviewerAccess &m_access;
    QString m_screenshotsDir;
    std::unique_ptr<UploadService> m_uploads;
    ConnectionGuard::Limits m_limits;
    PageCache m_pages;
    QHttpServer m_http;
    BodyLimitTcpServer *m_tcp = nullptr;
};
