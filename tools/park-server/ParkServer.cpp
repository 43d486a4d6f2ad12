#include "ParkServer.h"

#include "BodyLimitTcpServer.h"
#include "HtmlPages.h"
#include "PageLanguage.h"
#include "PageResponse.h"
#include "ReviewerAccess.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <algorithm>

namespace {
QHttpServerResponse json(const QJsonObject &object, QHttpServerResponse::StatusCode code = QHttpServerResponse::StatusCode::Ok)
{
    return QHttpServerResponse("application/json", QJsonDocument(object).toJson(QJsonDocument::Compact), code);
}

QHttpServerResponse refused(const QString &why, QHttpServerResponse::StatusCode code)
{
    return json({{QStringLiteral("status"), 0}, {QStringLiteral("message"), why}}, code);
}

QString queryValue(const QUrlQuery &query, const char *key)
{
    return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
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

ParkServer::ParkServer(PictureStore &store, qint64 maxBody, ReviewerAccess &access)
    : m_store(store), m_maxBody(maxBody), m_access(access)
{
    addRoutes();
}

ParkServer::~ParkServer() = default;

quint16 ParkServer::listen(const QHostAddress &address, quint16 port)
{
    m_tcp = new BodyLimitTcpServer(m_maxBody, &m_http);
    if (!m_tcp->listen(address, port))
        return 0;
    m_http.bind(m_tcp);
    return m_tcp->serverPort();
}

bool ParkServer::isJpeg(const QByteArray &body)
{
    // Start of image, then a marker; a picture reader must then find a size in it.
    if (body.size() < 4 || quint8(body[0]) != 0xFF || quint8(body[1]) != 0xD8 || quint8(body[2]) != 0xFF)
        return false;
    QByteArray copy = body;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    return reader.canRead() && reader.size().isValid() && !reader.size().isEmpty();
}

void ParkServer::addRoutes()
{
    using Method = QHttpServerRequest::Method;
    m_http.route(UPLOAD_PATH, Method::Post, [this](const QHttpServerRequest &request) { return upload(request); });
    m_http.route(UPLOAD_PATH, [](const QHttpServerRequest &) {
        return refused(QStringLiteral("POST the picture"), QHttpServerResponse::StatusCode::MethodNotAllowed);
    });
    m_http.route(QStringLiteral("/vildra/map"), Method::Get, [this](const QHttpServerRequest &request) { return mapPage(request); });
    m_http.route(QStringLiteral("/vildra/pictures/<arg>"), Method::Get,
                 [this](const QString &id, const QHttpServerRequest &request) { return picture(id, request); });
    m_http.route(QStringLiteral("/vildra/review"), Method::Get, [this](const QHttpServerRequest &request) { return reviewPage(request); });
    m_http.route(QStringLiteral("/vildra/sign-in"), Method::Get,
                 [this](const QHttpServerRequest &request) { return m_access.signInPage(request); });
    m_http.route(QStringLiteral("/vildra/sign-in"), Method::Post,
                 [this](const QHttpServerRequest &request) { return m_access.signIn(request); });
    m_http.route(QStringLiteral("/vildra/sign-out"), Method::Post,
                 [this](const QHttpServerRequest &request) { return m_access.signOut(request); });
    m_http.route(QStringLiteral("/vildra/review/<arg>/<arg>"), Method::Post,
                 [this](const QString &id, const QString &action, const QHttpServerRequest &request) {
                     return reviewAction(id, action, request);
                 });
    m_http.route(QStringLiteral("/vildra/api/pictures"), Method::Get,
                 [this](const QHttpServerRequest &request) { return pictureList(request); });
}

QHttpServerResponse ParkServer::upload(const QHttpServerRequest &request)
{
    const QByteArray body = request.body();
    if (body.size() > m_maxBody)
        return refused(QStringLiteral("The picture is too large"), QHttpServerResponse::StatusCode::PayloadTooLarge);
    if (!isJpeg(body))
        return refused(QStringLiteral("Not a JPEG picture"), QHttpServerResponse::StatusCode::UnsupportedMediaType);
    const QUrlQuery query = request.query();
    PictureStore::Picture details;
    details.caption = queryValue(query, "caption");
    details.longitude = queryValue(query, "lng");
    details.latitude = queryValue(query, "lat");
    details.dateTaken = queryValue(query, "date_taken");
    details.orientation = queryValue(query, "orientation").toLongLong();
    const QString id = m_store.add(body, details);
    if (id.isEmpty())
        return refused(QStringLiteral("The picture could not be stored"), QHttpServerResponse::StatusCode::InternalServerError);
    return json({{QStringLiteral("status"), 1}, {QStringLiteral("id"), id}});
}

QHttpServerResponse ParkServer::picture(const QString &id, const QHttpServerRequest &request)
{
    const std::optional<PictureStore::Review> review = m_store.reviewState(id);
    if (!review)
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    // A picture not yet approved is there only for a reviewer: for anyone else it does not exist.
    const bool approved = *review == PictureStore::Review::Approved;
    if (!approved && (!m_access.check().hostAllowed(request) || !m_access.session(request)))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    QFile file(m_store.filePath(id));
    if (!file.open(QIODevice::ReadOnly))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    QHttpServerResponse response("image/jpeg", file.readAll());
    response.setHeader("Cache-Control", approved ? "public, max-age=3600" : "private, no-store");
    response.setHeader("X-Content-Type-Options", "nosniff");
    return response;
}

QHttpServerResponse ParkServer::mapPage(const QHttpServerRequest &request)
{
    const int count = m_store.count(PictureStore::Review::Approved);
    const int pageCount = std::max(1, (count + HtmlPages::MAP_PAGE_SIZE - 1) / HtmlPages::MAP_PAGE_SIZE);
    bool ok = false;
    int page = request.query().queryItemValue(QStringLiteral("page")).toInt(&ok);
    // A page past the end (pictures were taken off since the link was made) shows the last one.
    page = ok ? std::clamp(page, 1, pageCount) : 1;
    const QList<PictureStore::Picture> shown =
        m_store.newest(PictureStore::Review::Approved, (page - 1) * HtmlPages::MAP_PAGE_SIZE, HtmlPages::MAP_PAGE_SIZE);
    const PageTexts texts(PageLanguage::of(request));
    return PageResponse::html(request, HtmlPages::map(shown, page, pageCount, texts), PageResponse::Caching::Public,
                              m_access.check().secure());
}

QHttpServerResponse ParkServer::reviewPage(const QHttpServerRequest &request)
{
    if (!m_access.check().hostAllowed(request))
        return ReviewerAccess::wrongHost();
    const auto session = m_access.session(request);
    if (!session)
        return PageResponse::seeOther("/vildra/sign-in");
    const PageTexts texts(PageLanguage::of(request));
    return PageResponse::html(request,
                              HtmlPages::review(m_store.pictures(PictureStore::Review::Pending), texts, session->reviewer, session->csrf),
                              PageResponse::Caching::Private, m_access.check().secure());
}

QHttpServerResponse ParkServer::reviewAction(const QString &id, const QString &action, const QHttpServerRequest &request)
{
    QHttpServerResponse refusal(QHttpServerResponse::StatusCode::Forbidden);
    if (!m_access.sessionForPost(request, &refusal))
        return refusal;
    PictureStore::Review review;
    if (action == QLatin1String("approve"))
        review = PictureStore::Review::Approved;
    else if (action == QLatin1String("reject"))
        review = PictureStore::Review::Rejected;
    else
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    if (!m_store.setReview(id, review))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    return PageResponse::seeOther("/vildra/review");
}

QHttpServerResponse ParkServer::pictureList(const QHttpServerRequest &request)
{
    if (!m_access.check().hostAllowed(request))
        return ReviewerAccess::wrongHost();
    if (!m_access.session(request))
        return refused(QStringLiteral("Sign in first"), QHttpServerResponse::StatusCode::Forbidden);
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
