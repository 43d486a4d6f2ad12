#include "ParkServer.h"

#include "BodyLimitTcpServer.h"
#include "HtmlPages.h"
#include "ServerOptions.h"
#include "UploadService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QHttpServerResponse json(const QJsonObject &object, QHttpServerResponse::StatusCode code = QHttpServerResponse::StatusCode::Ok)
{
    return QHttpServerResponse("application/json", QJsonDocument(object).toJson(QJsonDocument::Compact), code);
}

QHttpServerResponse refused(const QString &why, QHttpServerResponse::StatusCode code)
{
    return json({{QStringLiteral("status"), 0}, {QStringLiteral("reason"), QStringLiteral("bad-request")},
                 {QStringLiteral("message"), why}}, code);
}

QHttpServerResponse html(const QByteArray &page)
{
    return QHttpServerResponse("text/html; charset=utf-8", page);
}

bool fromLoopback(const QHttpServerRequest &request)
{
    return request.remoteAddress().isLoopback();
}

QHttpServerResponse forbidden()
{
    return QHttpServerResponse("text/plain", "The review answers on loopback only.\n",
                               QHttpServerResponse::StatusCode::Forbidden);
}

QByteArray headerValue(const QHttpServerRequest &request, const QByteArray &lowerName)
{
    for (const auto &field : request.headers())
        if (field.first.toLower() == lowerName)
            return field.second;
    return {};
}

QJsonObject toJson(const PictureStore::Picture &p)
{
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("caption"), p.caption},
            {QStringLiteral("lat"), p.latitude},
            {QStringLiteral("lng"), p.longitude},
            {QStringLiteral("date_taken"), p.dateTaken},
            {QStringLiteral("orientation"), p.orientation},
            {QStringLiteral("received"), p.received}};
}
} // namespace

ParkServer::ParkServer(PictureStore &store, const ServerOptions &options)
    : m_store(store), m_uploads(std::make_unique<UploadService>(store, options.maxBody, options.maxUploads))
{
    m_limits.maxBody = options.maxBody;
    addRoutes();
}

ParkServer::~ParkServer() = default;

quint16 ParkServer::listen(const QHostAddress &address, quint16 port)
{
    m_tcp = new BodyLimitTcpServer(*m_uploads, m_limits, &m_http);
    if (!m_tcp->listen(address, port))
        return 0;
    m_http.bind(m_tcp);
    return m_tcp->serverPort();
}

void ParkServer::addRoutes()
{
    using Method = QHttpServerRequest::Method;
    // Uploads never get here: the connection's guard takes them. Other methods do.
    m_http.route(UPLOAD_PATH, [](const QHttpServerRequest &) {
        return refused(QStringLiteral("POST the picture"), QHttpServerResponse::StatusCode::MethodNotAllowed);
    });
    m_http.route(QStringLiteral("/vildra/map"), Method::Get, [this](const QHttpServerRequest &request) {
        // The same page for everyone who asks the same: made once, while it stays true.
        const QByteArray key = request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + '\n'
                               + headerValue(request, "accept-language");
        if (const std::optional<QByteArray> page = m_pages.find(key, m_store.generation()))
            return html(*page);
        const quint64 generation = m_store.generation();
        const QByteArray page = HtmlPages::map(m_store.pictures(PictureStore::Review::Approved));
        m_pages.insert(key, generation, page);
        return html(page);
    });
    m_http.route(QStringLiteral("/vildra/pictures/<arg>"), Method::Get,
                 [this](const QString &id, const QHttpServerRequest &request) { return picture(id, request); });
    m_http.route(QStringLiteral("/vildra/review"), Method::Get, [this](const QHttpServerRequest &request) {
        if (!fromLoopback(request))
            return forbidden();
        return html(HtmlPages::review(m_store.pictures(PictureStore::Review::Pending)));
    });
    m_http.route(QStringLiteral("/vildra/review/<arg>/<arg>"), Method::Post,
                 [this](const QString &id, const QString &action, const QHttpServerRequest &request) {
                     return reviewAction(id, action, request);
                 });
    m_http.route(QStringLiteral("/vildra/api/pictures"), Method::Get,
                 [this](const QHttpServerRequest &request) { return pictureList(request); });
}

QHttpServerResponse ParkServer::picture(const QString &id, const QHttpServerRequest &request)
{
    const bool approved = [&] {
        for (const PictureStore::Picture &p : m_store.pictures(PictureStore::Review::Approved))
            if (p.id == id)
                return true;
        return false;
    }();
    if (!approved && !fromLoopback(request))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    const std::optional<QByteArray> bytes = m_store.bytesOf(id);
    if (!bytes)
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    return QHttpServerResponse("image/jpeg", *bytes);
}

QHttpServerResponse ParkServer::reviewAction(const QString &id, const QString &action, const QHttpServerRequest &request)
{
    if (!fromLoopback(request))
        return forbidden();
    PictureStore::Review review;
    if (action == QLatin1String("approve"))
        review = PictureStore::Review::Approved;
    else if (action == QLatin1String("reject"))
        review = PictureStore::Review::Rejected;
    else
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    if (!m_store.setReview(id, review))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    QHttpServerResponse back("text/plain", "", QHttpServerResponse::StatusCode::SeeOther);
    back.setHeader("Location", "/vildra/review");
    return back;
}

QHttpServerResponse ParkServer::pictureList(const QHttpServerRequest &request)
{
    if (!fromLoopback(request))
        return forbidden();
    const QString which = request.query().queryItemValue(QStringLiteral("review"));
    PictureStore::Review review = PictureStore::Review::Pending;
    if (which == QLatin1String("approved"))
        review = PictureStore::Review::Approved;
    else if (which == QLatin1String("rejected"))
        review = PictureStore::Review::Rejected;
    QJsonArray list;
    for (const PictureStore::Picture &p : m_store.pictures(review))
        list.append(toJson(p));
    return json({{QStringLiteral("pictures"), list}});
}
