/*
 * Routes requests under /vildra to handlers that join the picture store, the reviewer sessions and
 * the page builders. The constructor sets up the routes, and listen() then opens the port.
 * Handlers for reviewers check the host and the session before they read or change pictures, while
 * the map page and approved pictures need neither. A review action changes the store and sends the
 * browser back to the review page, and the map page is reused from m_pages while the store's
 * generation stays the same.
 */
#include "ParkServer.h"

#include "BodyLimitTcpServer.h"
#include "HtmlPages.h"
#include "PageLanguage.h"
#include "PageResponse.h"
#include "ReviewerAccess.h"
#include "ServerOptions.h"
#include "UploadProtocol.h"
#include "UploadService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace {
QHttpServerResponse json(const QJsonObject &object, QHttpServerResponse::StatusCode code = QHttpServerResponse::StatusCode::Ok)
{
    return QHttpServerResponse("application/json", QJsonDocument(object).toJson(QJsonDocument::Compact), code);
}

// The reason is the same whatever the status code; what differs from case to case is in the
// message.
QHttpServerResponse refused(const QString &why, QHttpServerResponse::StatusCode code)
{
    return json({{QLatin1String(UploadProtocol::Answer::STATUS), 0},
                 {QLatin1String(UploadProtocol::Answer::REASON), QLatin1String(UploadProtocol::Reason::BAD_REQUEST)},
                 {QLatin1String(UploadProtocol::Answer::MESSAGE), why}},
                code);
}

// The review state is left out, since a listing holds pictures of one state, the one asked for.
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

ParkServer::ParkServer(PictureStore &store, const ServerOptions &options, ReviewerAccess &access)
    : m_store(store), m_access(access), m_screenshotsDir(options.screenshotsDir), m_uploads(std::make_unique<UploadService>(store, options.maxBody, options.maxUploads))
{
    // Must be set before listen(), which hands the limits to the TCP server.
    m_limits.maxBody = options.maxBody;
    addRoutes();
}

// Defined here because the header only declares UploadService, and the unique_ptr needs the whole
// type to delete it.
ParkServer::~ParkServer() = default;

quint16 ParkServer::listen(const QHostAddress &address, quint16 port)
{
    // Owned by m_http as its parent. m_http is declared after m_uploads and m_limits and so is
    // destroyed before them, which keeps what the TCP server was given alive for as long as it
    // lives.
    m_tcp = new BodyLimitTcpServer(*m_uploads, m_limits, &m_http);
    if (!m_tcp->listen(address, port))
        return 0;
    m_http.bind(m_tcp);
    // Asked of the socket, since with port 0 the system picks a free one.
    return m_tcp->serverPort();
}

// The handlers capture this, which holds because m_http is a member and goes when the object does.
// Values of <arg> reach a handler in the order of the path, with the request last.
void ParkServer::addRoutes()
{
    using Method = QHttpServerRequest::Method;
    // Uploads never get here: the connection's guard takes them. Other methods do.
    m_http.route(QLatin1String(UploadProtocol::PATH), [](const QHttpServerRequest &) {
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
    m_http.route(QStringLiteral("/vildra/screenshots/<arg>"), Method::Get,
                 [this](const QString &name, const QHttpServerRequest &) { return screenshot(name); });
}

QHttpServerResponse ParkServer::screenshot(const QString &name) const
{
    // A plain name of a PNG in that directory, nothing else: no path, no link out of it.
    static const QRegularExpression plainName(QStringLiteral("^[a-z0-9][a-z0-9_-]*\\.png$"));
    constexpr qint64 MAX_SCREENSHOT_BYTES = 8 * 1024 * 1024;
    // An empty directory setting turns screenshots off; without this check QDir would take it as
    // the current directory.
    if (m_screenshotsDir.isEmpty() || !plainName.match(name).hasMatch())
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    const QFileInfo info(QDir(m_screenshotsDir).filePath(name));
    // isFile() follows links, so a link to a file would pass without the check for links before
    // it.
    if (info.isSymLink() || !info.isFile() || info.size() > MAX_SCREENSHOT_BYTES)
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    // The limit is given again so that a file that grew since its size was checked is not read
    // beyond it.
    QHttpServerResponse response("image/png", file.read(MAX_SCREENSHOT_BYTES));
    response.setHeader("Cache-Control", "public, max-age=86400");
    response.setHeader("X-Content-Type-Options", "nosniff");
    return response;
}

QHttpServerResponse ParkServer::picture(const QString &id, const QHttpServerRequest &request)
{
    const std::optional<PictureStore::Review> review = m_store.reviewState(id);
    if (!review)
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    // A picture not yet approved is there only for a reviewer: for anyone else it does not exist.
    const bool approved = *review == PictureStore::Review::Approved;
    // An approved picture skips the session check. The refusal is the same 404 as for an unknown
    // id, so it does not tell that the picture exists.
    if (!approved && (!m_access.check().hostAllowed(request) || !m_access.session(request)))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    const std::optional<QByteArray> bytes = m_store.bytesOf(id);
    if (!bytes)
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    QHttpServerResponse response("image/jpeg", *bytes);
    // A browser or proxy may go on showing an approved picture for up to an hour after its review
    // state changes. One that is not approved must not be kept, or it could be seen without a
    // session.
    response.setHeader("Cache-Control", approved ? "public, max-age=3600" : "private, no-store");
    response.setHeader("X-Content-Type-Options", "nosniff");
    return response;
}

QHttpServerResponse ParkServer::mapPage(const QHttpServerRequest &request)
{
    const PageTexts texts(PageLanguage::of(request));
    bool ok = false;
    const int asked = request.query().queryItemValue(QStringLiteral("page")).toInt(&ok);
    // The same page for everyone who asks the same: made once, while it stays true.
    const QByteArray key = texts.code().toLatin1() + '\n' + QByteArray::number(ok ? asked : 1);
    // Read before the pictures are: should the store change in between, the page is filed under
    // the older generation and made again next time, not kept as current.
    const quint64 generation = m_store.generation();
    std::optional<QByteArray> made = m_pages.find(key, generation);
    if (!made) {
        const int count = m_store.count(PictureStore::Review::Approved);
        // Rounds up: 100 pictures make 2 pages and 101 make 3. No pictures still make 1 page,
        // which the clamp below needs, since its upper bound must not be under 1.
        const int pageCount = std::max(1, (count + HtmlPages::MAP_PAGE_SIZE - 1) / HtmlPages::MAP_PAGE_SIZE);
        // A page past the end (pictures were taken off since the link was made) shows the last one.
        const int page = ok ? std::clamp(asked, 1, pageCount) : 1;
        // Page 3 starts after the first 100 pictures.
        const QList<PictureStore::Picture> shown =
            m_store.slice(PictureStore::Review::Approved, PictureStore::Order::NewestFirst, (page - 1) * HtmlPages::MAP_PAGE_SIZE,
                          HtmlPages::MAP_PAGE_SIZE);
        made = HtmlPages::map(shown, page, pageCount, texts);
        m_pages.insert(key, generation, *made);
    }
    // The headers are made for each request, outside the cache, so one visitor's language cookie
    // does not end up in another's answer.
    return PageResponse::html(request, *made, PageResponse::Caching::Public, m_access.check().secure());
}

QHttpServerResponse ParkServer::reviewPage(const QHttpServerRequest &request)
{
    if (!m_access.check().hostAllowed(request))
        return ReviewerAccess::wrongHost();
    const auto session = m_access.session(request);
    if (!session)
        return PageResponse::seeOther("/vildra/sign-in");
    const PageTexts texts(PageLanguage::of(request));
    // At most 50 pictures are shown, but the count is of all that wait: with 120 waiting the page
    // gets 50 and the number 120. It carries the session's csrf value, hence Private.
    return PageResponse::html(request,
                              HtmlPages::review(m_store.slice(PictureStore::Review::Pending, PictureStore::Order::OldestFirst, 0,
                                                              HtmlPages::REVIEW_PAGE_SIZE),
                                                m_store.count(PictureStore::Review::Pending), texts, session->reviewer,
                                                session->csrf),
                              PageResponse::Caching::Private, m_access.check().secure());
}

QHttpServerResponse ParkServer::reviewAction(const QString &id, const QString &action, const QHttpServerRequest &request)
{
    // sessionForPost() can put its own answer here; Forbidden is what goes out if it leaves this
    // as it is.
    QHttpServerResponse refusal(QHttpServerResponse::StatusCode::Forbidden);
    if (!m_access.sessionForPost(request, &refusal))
        return refusal;
    // Has no value yet: each branch below must set it or return.
    PictureStore::Review review;
    if (action == QLatin1String("approve"))
        review = PictureStore::Review::Approved;
    else if (action == QLatin1String("reject"))
        review = PictureStore::Review::Rejected;
    else
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    if (!m_store.setReview(id, review))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    // A 303 makes the browser fetch the review page with GET, so reloading does not send the
    // action again, and the next waiting pictures move up.
    return PageResponse::seeOther("/vildra/review");
}

QHttpServerResponse ParkServer::pictureList(const QHttpServerRequest &request)
{
    if (!m_access.check().hostAllowed(request))
        return ReviewerAccess::wrongHost();
    // Answers with JSON and a 403, where the review page would redirect to the sign-in form.
    if (!m_access.session(request))
        return refused(QStringLiteral("Sign in first"), QHttpServerResponse::StatusCode::Forbidden);
    const QString which = request.query().queryItemValue(QStringLiteral("review"));
    // A missing or unknown ?review= lists the waiting pictures and is not an error.
    PictureStore::Review review = PictureStore::Review::Pending;
    if (which == QLatin1String("approved"))
        review = PictureStore::Review::Approved;
    else if (which == QLatin1String("rejected"))
        review = PictureStore::Review::Rejected;
    QJsonArray list;
    // Not split into pages: the answer grows with the number of pictures in that state.
    for (const PictureStore::Picture &p : m_store.pictures(review))
        list.append(toJson(p));
    return json({{QStringLiteral("pictures"), list}});
}
