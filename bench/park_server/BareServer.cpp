/*
 * Serves three routes from one process: an upload goes to a numbered file in the storage
 * directory, while the map page stays in memory, set by POST /page and returned by GET
 * /vildra/map. The handlers capture `this`, so the object has to live as long as it serves. Until
 * a page is posted, the map answer has an empty body.
 */
#include "BareServer.h"

#include "lib/util/UploadProtocol.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerResponse>
#include <QUuid>

#include <unistd.h>

BareServer::BareServer(const QString &storageDir) : m_dir(storageDir)
{
    m_http.route(QLatin1String(UploadProtocol::PATH), QHttpServerRequest::Method::Post,
                 [this](const QHttpServerRequest &request) {
                     const QString id = QUuid::createUuid().toString(QUuid::Id128);
                     QFile file(m_dir + QStringLiteral("/%1.jpg").arg(++m_files));
                     const QByteArray body = request.body();
                     // The chain stops at the first failure. flush() has to come before fsync,
                     // which syncs only what has already left QFile's own buffer.
                     const bool kept = file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.flush()
                                       && ::fsync(file.handle()) == 0;
                     return QHttpServerResponse("application/json",
                                                kept ? "{\"id\":\"" + id.toLatin1() + "\",\"status\":1}" : QByteArray("{\"status\":0}"));
                 });
    m_http.route(QStringLiteral("/vildra/map"), QHttpServerRequest::Method::Get,
                 [this](const QHttpServerRequest &) { return QHttpServerResponse("text/html; charset=utf-8", m_page); });
    m_http.route(QStringLiteral("/page"), QHttpServerRequest::Method::Post, [this](const QHttpServerRequest &request) {
        m_page = request.body();
        return QHttpServerResponse(QHttpServerResponse::StatusCode::Ok);
    });
}

quint16 BareServer::listen()
{
    // Port 0 lets the system pick a free port; the return value is that port, or 0 on failure.
    return m_http.listen(QHostAddress::LocalHost, 0);
}
