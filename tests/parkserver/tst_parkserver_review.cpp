// The park server's reviewers and pages as a browser, a tool and an attacker's page meet them:
// the real binary on a free loopback port, plain HTTP.
#include "JpegFixture.h"
#include "ParkServerProcess.h"
#include "RawHttpClient.h"

#include <QBuffer>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Headers = QList<QPair<QByteArray, QByteArray>>;

// The spaces matter to the log test: they become %20 in a form body, so the encoded password
// differs from the plain one and both are searched for.
const QByteArray PASSWORD = "kanot i Tranmyren 2026";

QByteArray jpeg()
{
    return JpegFixture::plainJpeg(48, 32);
}

// Only the values are percent-encoded, so field names must be plain already. The fields name = "bo
// ek" and csrf = "x" give "name=bo%20ek&csrf=x".
QByteArray form(const QList<QPair<QByteArray, QString>> &fields)
{
    QByteArray out;
    for (const auto &f : fields)
        out += (out.isEmpty() ? "" : "&") + f.first + '=' + QUrl::toPercentEncoding(f.second);
    return out;
}

// What a sign-in attempt gave. The cookie is the bare session token, and it is empty when the
// reply set none, which is how the tests recognise a refused attempt.
struct SignedIn {
    RawHttpClient::Response response;
    QByteArray cookie;
};
} // namespace

// Each test, and each data row, begins with an empty storage directory, a running server and one
// reviewer called anna. Tests that need other options stop that server and start it again on the
// same directory, which keeps the reviewer.
class TestParkServerReview : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void reviewerRoutesRefusedWithoutSession_data();
    void reviewerRoutesRefusedWithoutSession();
    void postsRefusedWithoutTheFormsTokenOrFromAnotherSite_data();
    void postsRefusedWithoutTheFormsTokenOrFromAnotherSite();
    void foreignHostRefused_data();
    void foreignHostRefused();
    void publicUrlNamesTheOnlyHostAndOrigin();
    void signInApproveSignOut();
    void secretsAreNotKeptInClear();
    void logHoldsNoSecrets();
    void signInSlowedPerNameAndPerPeer();
    void forwardedForBelievedOnlyFromTrustedProxy();
    void sessionEndsAfterTwelveHoursIdle();
    void addAndRemoveReviewers_data();
    void addAndRemoveReviewers();
    void removedReviewersSessionEnds();
    void wrongPublicSettingsRefused_data();
    void wrongPublicSettingsRefused();
    void helpNamesTheReviewerOptions();
    void languageFromBrowserAndSwitch_data();
    void languageFromBrowserAndSwitch();
    void datesWrittenAsPeopleWriteThem_data();
    void datesWrittenAsPeopleWriteThem();
    void captionsEscapedAsTextAndAlt_data();
    void captionsEscapedAsTextAndAlt();
    void mapPagesFiftyAtATime();
    void reviewShowsTheOldestFifty();

private:
    // A new client is made for each call, so it picks up the port of the server as it runs now,
    // also after a restart. The address is the one the server sees as its peer; tests of the
    // sign-in delay vary it.
    RawHttpClient client(const char *from = "127.0.0.1") const { return RawHttpClient(m_server->port(), QHostAddress(QLatin1String(from))); }
    QByteArray host() const { return "127.0.0.1:" + QByteArray::number(m_server->port()); }
    // The extra headers go with both requests of a sign-in, the fetching of the form and its
    // posting.
    SignedIn signIn(const RawHttpClient &http, const QString &name, const QByteArray &password, const Headers &extra = {}) const;
    QByteArray csrfOf(const QByteArray &cookie) const;
    QString uploadPending(const QString &caption, const QString &dateTaken = {}) const;
    QString reviewOf(const QString &id) const;

    // The directory is declared first so that it outlives the server process that works in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ParkServerProcess> m_server;
};

void TestParkServerReview::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<ParkServerProcess>();
    QVERIFY2(m_server->start(m_dir->path()), qPrintable(m_server->error()));
    // The reviewer is added while the server is already running, so a sign-in works without a
    // restart in between.
    QVERIFY(m_server->addReviewer(QStringLiteral("anna"), PASSWORD));
}

void TestParkServerReview::cleanup()
{
    m_server.reset();
    m_dir.reset();
}

// Signs in as a browser does, in two steps. The form page hands out a short cookie and a token
// that belong together, and the post has to return both with the name and password. If the page is
// refused, cookie and token are simply empty and the post is sent anyway, so the caller can judge
// the final reply.
SignedIn TestParkServerReview::signIn(const RawHttpClient &http, const QString &name, const QByteArray &password,
                                      const Headers &extra) const
{
    const RawHttpClient::Response page = http.request("GET", "/vildra/sign-in", extra);
    // The copy keeps the caller's headers, such as Host, Origin or X-Forwarded-For, the same on
    // the post as on the page request.
    Headers headers = extra;
    headers.append(QPair<QByteArray, QByteArray>("Cookie", "vildra_signin=" + page.cookieValue("vildra_signin")));
    headers.append(QPair<QByteArray, QByteArray>("Content-Type", "application/x-www-form-urlencoded"));
    const QByteArray body = form({{"name", name}, {"password", QString::fromUtf8(password)},
                                  {"csrf", QString::fromLatin1(ParkServerProcess::csrfIn(page.body))}});
    SignedIn out;
    out.response = http.request("POST", "/vildra/sign-in", headers, body);
    // A refusal that sets no session cookie leaves this empty.
    out.cookie = out.response.cookieValue("vildra_session");
    return out;
}

// The token is read out of the review page that this session is shown, so the cookie must belong
// to a live session.
QByteArray TestParkServerReview::csrfOf(const QByteArray &cookie) const
{
    return ParkServerProcess::csrfIn(client().request("GET", "/vildra/review", {{"Cookie", "vildra_session=" + cookie}}).body);
}

QString TestParkServerReview::uploadPending(const QString &caption, const QString &dateTaken) const
{
    // Both values go into one arg() call, which fills the markers in a single pass. Chained calls
    // would search the already inserted caption as well, and an encoded space, "%20", would be
    // taken for a place marker.
    const QString query = QStringLiteral("caption=%1&lng=18.25&lat=59.5&date_taken=%2&orientation=6")
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(caption)), QString::fromLatin1(QUrl::toPercentEncoding(dateTaken)));
    // Returns the id from the upload's own reply, or an empty string when the upload was refused.
    return m_server->upload(jpeg(), query).json().value(QStringLiteral("id")).toString();
}

// Finds a picture's state from outside: the listing is asked for by state, so each of the three is
// searched for the id in turn. An id found in none gives an empty string.
QString TestParkServerReview::reviewOf(const QString &id) const
{
    for (const char *review : {"pending", "approved", "rejected"})
        for (const QJsonValue &row : m_server->pictures(QLatin1String(review)))
            if (row.toObject().value(QStringLiteral("id")).toString() == id)
                return QLatin1String(review);
    return {};
}

void TestParkServerReview::reviewerRoutesRefusedWithoutSession_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("cookie");
    QTest::addColumn<int>("status");
    // A made-up token of the right form, and one of a session that has ended.
    const QByteArray madeUp = "vildra_session=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    // Three cookies times five requests make fifteen rows. "ended" is a marker and not a cookie;
    // the test replaces it with the cookie of a session it has just signed out.
    for (const auto &cookie : {QPair<const char *, QByteArray>{"no cookie", {}}, {"made-up cookie", madeUp}, {"ended session", "ended"}}) {
        const QByteArray c = cookie.second;
        // The page is meant for a person and redirects to the sign-in form. The listing and the
        // two actions answer 403 instead.
        QTest::addRow("review page, %s", cookie.first) << QByteArray("GET") << QByteArray("/vildra/review") << c << 303;
        QTest::addRow("listing, %s", cookie.first) << QByteArray("GET") << QByteArray("/vildra/api/pictures?review=pending") << c << 403;
        QTest::addRow("approve, %s", cookie.first) << QByteArray("POST") << QByteArray("/vildra/review/ID/approve") << c << 403;
        QTest::addRow("reject, %s", cookie.first) << QByteArray("POST") << QByteArray("/vildra/review/ID/reject") << c << 403;
        // A waiting picture does not exist for anyone but a reviewer.
        QTest::addRow("waiting picture, %s", cookie.first) << QByteArray("GET") << QByteArray("/vildra/pictures/ID") << c << 404;
    }
}

void TestParkServerReview::reviewerRoutesRefusedWithoutSession()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, cookie);
    QFETCH(int, status);
    const QString id = uploadPending(QStringLiteral("väntande älg"));
    QVERIFY(!id.isEmpty());
    // A real session is opened and closed with its own token. The 303 is checked because a failed
    // sign-out would leave the cookie valid, and the row would then test something else.
    if (cookie == "ended") {
        const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD);
        QVERIFY(!session.cookie.isEmpty());
        const QByteArray csrf = csrfOf(session.cookie);
        QCOMPARE(client().request("POST", "/vildra/sign-out",
                                  {{"Cookie", "vildra_session=" + session.cookie}, {"Content-Type", "application/x-www-form-urlencoded"}},
                                  "csrf=" + csrf).status, 303);
        cookie = "vildra_session=" + session.cookie;
    }
    // The content type is that of a form, so a refusal can't be put down to a body the server was
    // unable to read.
    Headers headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    if (!cookie.isEmpty())
        headers.append(QPair<QByteArray, QByteArray>("Cookie", cookie));
    // From loopback, as every request behind a reverse proxy on the same host is.
    const RawHttpClient::Response response = client().request(method, path.replace("ID", id.toLatin1()), headers, "csrf=anything");
    QCOMPARE(response.status, status);
    if (status == 303)
        QCOMPARE(response.header("Location"), QByteArray("/vildra/sign-in"));
    // The status alone is not enough: neither the waiting caption nor the bytes of a JPEG may be
    // in the body, whatever the status says.
    QVERIFY(!response.body.contains("väntande"));
    QVERIFY(!response.body.startsWith("\xFF\xD8"));
    // A refused approve or reject must also have left the picture waiting.
    QCOMPARE(reviewOf(id), QStringLiteral("pending"));
}

void TestParkServerReview::postsRefusedWithoutTheFormsTokenOrFromAnotherSite_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QByteArray>("token"); // "own", "other" (another session's), "none" or a literal
    QTest::addColumn<Headers>("headers");
    QTest::addColumn<bool>("done");
    const QByteArray approve = "approve";
    const QByteArray signOut = "sign-out";
    // This first row is the control. It carries no Origin and no Sec-Fetch-Site, so a client that
    // sends neither is served as long as its token is right.
    QTest::newRow("approve, own token") << approve << QByteArray("own") << Headers{} << true;
    // ORIGIN is replaced in the test by the server's own address, because the port is not known
    // until the server runs.
    QTest::newRow("approve, own token, own origin") << approve << QByteArray("own") << Headers{{"Origin", "ORIGIN"}, {"Sec-Fetch-Site", "same-origin"}} << true;
    QTest::newRow("approve, no token") << approve << QByteArray("none") << Headers{} << false;
    QTest::newRow("approve, wrong token") << approve << QByteArray("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA") << Headers{} << false;
    // The token is a real one, of a session that is live at the same time, so being known to the
    // server is not enough: it has to match the cookie.
    QTest::newRow("approve, another session's token") << approve << QByteArray("other") << Headers{} << false;
    QTest::newRow("approve, foreign origin") << approve << QByteArray("own") << Headers{{"Origin", "http://attacker.example"}} << false;
    // An origin is scheme, host and port together. The right host on port 1 is therefore a foreign
    // origin.
    QTest::newRow("approve, origin on another port") << approve << QByteArray("own") << Headers{{"Origin", "http://127.0.0.1:1"}} << false;
    // Browsers send the word null as the origin of, for example, a sandboxed frame. It must not be
    // treated like a missing header.
    QTest::newRow("approve, null origin") << approve << QByteArray("own") << Headers{{"Origin", "null"}} << false;
    // No Origin is sent here, so the refusal has to come from the Sec-Fetch-Site header alone.
    QTest::newRow("approve, cross-site by the browser's mark") << approve << QByteArray("own") << Headers{{"Sec-Fetch-Site", "cross-site"}} << false;
    QTest::newRow("sign-out, own token") << signOut << QByteArray("own") << Headers{} << true;
    QTest::newRow("sign-out, no token") << signOut << QByteArray("none") << Headers{} << false;
    QTest::newRow("sign-out, foreign origin") << signOut << QByteArray("own") << Headers{{"Origin", "http://attacker.example"}} << false;
}

void TestParkServerReview::postsRefusedWithoutTheFormsTokenOrFromAnotherSite()
{
    QFETCH(QByteArray, action);
    QFETCH(QByteArray, token);
    QFETCH(Headers, headers);
    QFETCH(bool, done);
    const QString id = uploadPending(QStringLiteral("kanot"));
    const SignedIn mine = signIn(client(), QStringLiteral("anna"), PASSWORD);
    // A second session of the same person, so the row with the other token differs in the session
    // and not in the reviewer.
    const SignedIn other = signIn(client(), QStringLiteral("anna"), PASSWORD);
    QVERIFY(!mine.cookie.isEmpty() && !other.cookie.isEmpty());
    const QByteArray csrf = token == "own" ? csrfOf(mine.cookie) : token == "other" ? csrfOf(other.cookie) : token == "none" ? QByteArray() : token;
    // Guards the setup: an empty token read from the page by mistake would be refused too, and the
    // row would pass for the wrong reason.
    QVERIFY(!csrf.isEmpty() || token == "none");
    // If two sessions shared a token, the row with the other session's token could not tell the
    // two cases apart.
    QVERIFY(csrfOf(mine.cookie) != csrfOf(other.cookie));
    // The loop changes the fetched copy of the headers, and values without the marker stay as they
    // are.
    for (auto &h : headers)
        h.second.replace("ORIGIN", "http://" + host());
    headers.append(QPair<QByteArray, QByteArray>("Cookie", "vildra_session=" + mine.cookie));
    headers.append(QPair<QByteArray, QByteArray>("Content-Type", "application/x-www-form-urlencoded"));
    const QByteArray path = action == "approve" ? "/vildra/review/" + id.toLatin1() + "/approve" : QByteArray("/vildra/sign-out");
    // For "none" the body is empty, so the csrf field is absent and not merely blank.
    const RawHttpClient::Response response = client().request("POST", path, headers, token == "none" ? QByteArray() : "csrf=" + csrf);
    QCOMPARE(response.status, done ? 303 : 403);
    if (action == "approve")
        QCOMPARE(reviewOf(id), done ? QStringLiteral("approved") : QStringLiteral("pending"));
    // Asks with the same cookie whether the session still works. This is what shows that a refused
    // sign-out really changed nothing.
    const int reviewStatus = client().request("GET", "/vildra/review", {{"Cookie", "vildra_session=" + mine.cookie}}).status;
    // The && binds tighter than the conditional: 303 is expected only for a sign-out that was
    // carried out, and 200 for the approve rows and the refused sign-outs.
    QCOMPARE(reviewStatus, action == "sign-out" && done ? 303 : 200);
}

void TestParkServerReview::foreignHostRefused_data()
{
    QTest::addColumn<QByteArray>("hostHeader"); // PORT stands for the port listened on
    QTest::addColumn<bool>("served");
    QTest::newRow("127.0.0.1") << QByteArray("127.0.0.1:PORT") << true;
    QTest::newRow("localhost") << QByteArray("localhost:PORT") << true;
    // Host names are compared without regard to case.
    QTest::newRow("LOCALHOST") << QByteArray("LOCALHOST:PORT") << true;
    QTest::newRow("[::1]") << QByteArray("[::1]:PORT") << true;
    QTest::newRow("a rebound name") << QByteArray("attacker.example:PORT") << false;
    // Catches a check that only looks at how the name ends.
    QTest::newRow("a name ending like localhost") << QByteArray("evil-localhost:PORT") << false;
    QTest::newRow("another port") << QByteArray("127.0.0.1:1") << false;
    // A Host without a port means the default port of the scheme, which is 80 for http, and the
    // server listens elsewhere.
    QTest::newRow("no port") << QByteArray("127.0.0.1") << false;
    // The part after the '@' is exactly a name that is served, so the whole value has to be
    // checked and not just its tail.
    QTest::newRow("with user info") << QByteArray("attacker.example@127.0.0.1:PORT") << false;
    // The client takes an empty Host value as a request to send no such header at all, which
    // HTTP/1.1 does not allow.
    QTest::newRow("none") << QByteArray() << false;
}

void TestParkServerReview::foreignHostRefused()
{
    QFETCH(QByteArray, hostHeader);
    QFETCH(bool, served);
    const QString id = uploadPending(QStringLiteral("hemlig"));
    // This sign-in uses the client's default Host, so the session is valid in every row and the
    // Host header is the one thing that varies below.
    const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD);
    QVERIFY(!session.cookie.isEmpty());
    const QByteArray port = QByteArray::number(m_server->port());
    // replace() changes hostHeader itself, so the later sign-in attempt with the same variable
    // also carries the real port and not the marker.
    const Headers headers{{"Host", hostHeader.replace("PORT", port)}, {"Cookie", "vildra_session=" + session.cookie}};
    // What a page that renamed itself to this server (DNS rebinding) could read with the cookie.
    for (const QByteArray path : {QByteArray("/vildra/review"), QByteArray("/vildra/api/pictures?review=pending"),
                                  "/vildra/pictures/" + id.toLatin1()}) {
        const RawHttpClient::Response response = client().request("GET", path, headers);
        // A served request must give exactly 200. For a refused one any status from 400 up will
        // do, because the three paths need not refuse in the same way.
        QVERIFY2(served ? response.status == 200 : response.status >= 400, (path + ": " + QByteArray::number(response.status)).constData());
        // The page and the listing would give away the caption, the picture its JPEG bytes. One of
        // the two has to be present when the host is served and both absent when it is not.
        QCOMPARE(response.body.contains("hemlig") || response.body.startsWith("\xFF\xD8"), served);
    }
    // Nor can such a page sign anyone in.
    const SignedIn guessed = signIn(client(), QStringLiteral("anna"), PASSWORD, {{"Host", hostHeader}});
    // With a refused Host the sign-in brings no session even though the name and password are
    // right.
    QCOMPARE(guessed.cookie.isEmpty(), !served);
}

void TestParkServerReview::publicUrlNamesTheOnlyHostAndOrigin()
{
    // The public address is a start option. The reviewer added in init() is in the storage
    // directory and so survives the restart.
    m_server->stop();
    QVERIFY(m_server->start(m_dir->path(), {QStringLiteral("--public-url"), QStringLiteral("https://bilder.lindmora.example")}));
    // The Host has no port because 443 is the default for https. The requests themselves still go
    // over plain loopback http, as they would from a proxy that ends the encryption.
    const Headers published{{"Host", "bilder.lindmora.example"}, {"Origin", "https://bilder.lindmora.example"}};
    const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD, published);
    QCOMPARE(session.response.status, 303);
    // Published over https: the cookie goes over https only.
    QVERIFY2(session.response.setCookie("vildra_session").contains("; Secure"), session.response.setCookie("vildra_session"));
    // The loopback names are no longer this server's once it has a public address.
    QCOMPARE(client().request("GET", "/vildra/review", {{"Cookie", "vildra_session=" + session.cookie}}).status, 421);
    // The same session that was just refused under a loopback name works under the public one, so
    // the 421 came from the name and not from the cookie.
    QCOMPARE(client().request("GET", "/vildra/review", {{"Host", "bilder.lindmora.example"}, {"Cookie", "vildra_session=" + session.cookie}}).status, 200);
    // Writing out the default port must make no difference.
    QCOMPARE(client().request("GET", "/vildra/review", {{"Host", "bilder.lindmora.example:443"}, {"Cookie", "vildra_session=" + session.cookie}}).status, 200);
    // The same host over plain http is another origin.
    QCOMPARE(signIn(client(), QStringLiteral("anna"), PASSWORD, {{"Host", "bilder.lindmora.example"}, {"Origin", "http://bilder.lindmora.example"}})
                 .response.status, 403);
    // And the public map is there for anyone who asks by any name.
    QCOMPARE(client().request("GET", "/vildra/map").status, 200);
}

void TestParkServerReview::signInApproveSignOut()
{
    const QString id = uploadPending(QStringLiteral("Tranor vid sjön"));
    // A wrong password: no session, the form again with a message, the name kept.
    const SignedIn wrong = signIn(client(), QStringLiteral("anna"), "not the password");
    // The page is a full sign-in form again, but the status says that the attempt failed.
    QCOMPARE(wrong.response.status, 403);
    QVERIFY(wrong.cookie.isEmpty());
    QVERIFY(wrong.response.body.contains("Wrong name or password."));
    QVERIFY(wrong.response.body.contains("value=\"anna\""));
    // An unknown name reads the same.
    QVERIFY(signIn(client(), QStringLiteral("bertil"), PASSWORD).response.body.contains("Wrong name or password."));
    // A sign-in form's token belongs to its own cookie.
    const RawHttpClient::Response page = client().request("GET", "/vildra/sign-in");
    // The token is fresh and the password right; only the cookie that came with the form is left
    // out. The 403 therefore shows that a token without its cookie is worthless.
    QCOMPARE(client().request("POST", "/vildra/sign-in", {{"Content-Type", "application/x-www-form-urlencoded"}},
                              form({{"name", "anna"}, {"password", QString::fromUtf8(PASSWORD)},
                                    {"csrf", QString::fromLatin1(ParkServerProcess::csrfIn(page.body))}})).status, 403);

    const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD);
    QCOMPARE(session.response.status, 303);
    QCOMPARE(session.response.header("Location"), QByteArray("/vildra/review"));
    const QByteArray cookie = session.response.setCookie("vildra_session");
    // Each base64 character carries 6 bits: 256 / 6 is 42.7, so 43 characters are needed when no
    // padding is written.
    QCOMPARE(session.cookie.size(), 43); // 256 bits, base64url
    for (const char *attribute : {"; HttpOnly", "; SameSite=Strict", "; Path=/vildra"})
        QVERIFY2(cookie.contains(attribute), cookie);
    QVERIFY2(!cookie.contains("Secure"), cookie); // plain http on loopback: a Secure cookie would never come back
    // A second sign-in is a second session with another token.
    QVERIFY(signIn(client(), QStringLiteral("anna"), PASSWORD).cookie != session.cookie);

    // The same headers are used on both sides of the sign-out, so what changes between the two is
    // the server's view of the session.
    const Headers asAnna{{"Cookie", "vildra_session=" + session.cookie}, {"Content-Type", "application/x-www-form-urlencoded"}};
    const RawHttpClient::Response review = client().request("GET", "/vildra/review", asAnna);
    QCOMPARE(review.status, 200);
    QVERIFY(review.body.contains("Tranor vid sjön"));
    QVERIFY(review.body.contains("Signed in as anna"));
    // Keeps the page out of caches, so it can't be brought back from one after a sign-out.
    QCOMPARE(review.header("Cache-Control"), QByteArray("no-store"));
    // Every form on the page carries the token.
    QCOMPARE(review.body.count("<form"), review.body.count("name=\"csrf\""));
    // The picture is still waiting at this point, and with the session it is served where others
    // get 404.
    QCOMPARE(client().request("GET", "/vildra/pictures/" + id.toLatin1(), asAnna).body.left(2), QByteArray("\xFF\xD8"));

    // One token, taken from the page once, serves the approval, the failing posts and the
    // sign-out. It is not used up by a post.
    const QByteArray token = "csrf=" + ParkServerProcess::csrfIn(review.body);
    const RawHttpClient::Response approved = client().request("POST", "/vildra/review/" + id.toLatin1() + "/approve", asAnna, token);
    QCOMPARE(approved.status, 303);
    QCOMPARE(approved.header("Location"), QByteArray("/vildra/review"));
    QVERIFY(client().request("GET", "/vildra/map").body.contains("Tranor vid sjön"));
    // Unknown ids and actions change nothing.
    QCOMPARE(client().request("POST", "/vildra/review/0123456789abcdef0123456789abcdef/approve", asAnna, token).status, 404);
    // The id is a real one here, so the 404 has to come from the unknown action.
    QCOMPARE(client().request("POST", "/vildra/review/" + id.toLatin1() + "/delete", asAnna, token).status, 404);
    // The one uploaded picture was approved, so the queue is empty. The page being served also
    // shows that the two failed posts did not end the session.
    QVERIFY(client().request("GET", "/vildra/review", asAnna).body.contains("No pictures are waiting for review."));

    const RawHttpClient::Response out = client().request("POST", "/vildra/sign-out", asAnna, token);
    QCOMPARE(out.status, 303);
    QCOMPARE(out.header("Location"), QByteArray("/vildra/sign-in"));
    // A Max-Age of 0 tells the browser to drop the cookie at once. The checks below cover a client
    // that keeps it anyway.
    QVERIFY2(out.setCookie("vildra_session").contains("Max-Age=0"), out.setCookie("vildra_session"));
    // The cookie a browser (or a thief) kept does nothing any more.
    QCOMPARE(client().request("GET", "/vildra/review", asAnna).status, 303);
    QCOMPARE(client().request("GET", "/vildra/api/pictures?review=approved", asAnna).status, 403);
    // A new waiting picture is needed, because the first one is approved already and could not
    // show that a refused approval had no effect.
    const QString other = uploadPending(QStringLiteral("efter utloggning"));
    QCOMPARE(client().request("POST", "/vildra/review/" + other.toLatin1() + "/approve", asAnna, token).status, 403);
    QCOMPARE(reviewOf(other), QStringLiteral("pending"));
}

void TestParkServerReview::secretsAreNotKeptInClear()
{
    const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD);
    QVERIFY(!session.cookie.isEmpty());
    // The server is stopped so that the test has the database file to itself while it reads it.
    m_server->stop();
    // Collects every cell of both tables as text, each with a line break after it so that two
    // neighbouring values can't run together into a false match.
    QByteArray everything;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(m_dir->path() + QStringLiteral("/pictures.sqlite"));
        QVERIFY(db.open());
        QSqlQuery rows(db);
        QVERIFY(rows.exec(QStringLiteral("SELECT password_hash FROM reviewers WHERE name = 'anna'")) && rows.next());
        // Argon2id hashes in their usual text form begin with this marker, so the column holds a
        // password hash and not the password.
        QVERIFY2(rows.value(0).toString().startsWith(QLatin1String("$argon2id$")), qPrintable(rows.value(0).toString()));
        for (const char *table : {"reviewers", "sessions"}) {
            QVERIFY(rows.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))));
            while (rows.next())
                for (int i = 0; i < rows.record().count(); ++i)
                    everything += rows.value(i).toString().toUtf8() + '\n';
        }
        // A control on the search itself: if the tables had been read wrongly or were empty, the
        // two absences below would prove nothing.
        QVERIFY(everything.contains("anna"));
    }
    // Called after the inner block, when the connection and its query are gone, since Qt warns
    // about a connection that is still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    QVERIFY(!everything.contains(PASSWORD));
    QVERIFY(!everything.contains(session.cookie));
}

void TestParkServerReview::logHoldsNoSecrets()
{
    // Even with every debug category asked for.
    m_server->stop();
    // Starts from the present environment and adds one variable, so the server keeps whatever else
    // it needs from there. A process takes its environment when it starts, hence the stop before
    // and the start after.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true"));
    m_server->setEnvironment(environment);
    QVERIFY(m_server->start(m_dir->path()));
    const QString id = uploadPending(QStringLiteral("logg"));
    // The wrong password is a secret too, because it is often nearly the right one. It is searched
    // for in the log below.
    QCOMPARE(signIn(client(), QStringLiteral("anna"), "fel lösenord 1234").response.status, 403);
    const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD);
    QVERIFY(!session.cookie.isEmpty());
    const QByteArray csrf = csrfOf(session.cookie);
    QCOMPARE(client().request("POST", "/vildra/review/" + id.toLatin1() + "/approve",
                              {{"Cookie", "vildra_session=" + session.cookie}, {"Content-Type", "application/x-www-form-urlencoded"}},
                              "csrf=" + csrf).status, 303);
    // Stopping first ends the output, so the log that is read next is complete.
    m_server->stop();
    const QByteArray log = m_server->readErrorOutput();
    // The two expected lines show that the log was captured and that sign-ins are reported.
    // Without them an empty log would pass the search for secrets.
    QVERIFY2(log.contains("anna signed in from 127.0.0.1"), log);
    QVERIFY(log.contains("sign-in refused for anna"));
    // The percent-encoded password is how it travels in the form body, so a log of the raw request
    // would be caught as well as one of the decoded field.
    for (const QByteArray &secret : {PASSWORD, QByteArray("fel lösenord 1234"), QUrl::toPercentEncoding(QString::fromUtf8(PASSWORD)),
                                     session.cookie, csrf})
        QVERIFY2(!log.contains(secret), secret);
}

void TestParkServerReview::signInSlowedPerNameAndPerPeer()
{
    // Two more reviewers with the same correct password. They show whether a delay follows the
    // name or the address.
    QVERIFY(m_server->addReviewer(QStringLiteral("bo"), PASSWORD));
    QVERIFY(m_server->addReviewer(QStringLiteral("cilla"), PASSWORD));
    // Three wrong passwords for anna from one address...
    for (int i = 0; i < 3; ++i)
        QCOMPARE(signIn(client(), QStringLiteral("anna"), "guess " + QByteArray::number(i)).response.status, 403);
    // ...and the next try must wait, even with the right password, even from another address.
    for (const char *from : {"127.0.0.1", "127.0.0.2"}) {
        // Both addresses are held up although the second has made no mistakes, so this delay
        // belongs to the name.
        const SignedIn slowed = signIn(client(from), QStringLiteral("anna"), PASSWORD);
        QCOMPARE(slowed.response.status, 429);
        QVERIFY(slowed.cookie.isEmpty());
        // A missing or unreadable header converts to 0 and fails this check as well.
        QVERIFY(slowed.response.header("Retry-After").toInt() >= 1);
        QVERIFY(slowed.response.body.contains("Too many failed attempts."));
    }
    // Other names are not held up by anna's guesser.
    QCOMPARE(signIn(client("127.0.0.2"), QStringLiteral("bo"), PASSWORD).response.status, 303);
    // The wait ends.
    QTest::qWait(1100);
    // The two refused attempts with the right password did not lengthen the delay, or a wait of
    // 1.1 seconds would not have been enough.
    QCOMPARE(signIn(client(), QStringLiteral("anna"), PASSWORD).response.status, 303);

    // A guesser that changes names is held up by its address.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(signIn(client("127.0.0.3"), QStringLiteral("name%1").arg(i), "guess").response.status, 403);
    // Ten failures were spread over ten names, one each, and none of them was hers. With the right
    // password she is still refused, so it is the address that is held up.
    QCOMPARE(signIn(client("127.0.0.3"), QStringLiteral("cilla"), PASSWORD).response.status, 429);
    // The same name gets in from another address, which rules out a delay on the name.
    QCOMPARE(signIn(client("127.0.0.4"), QStringLiteral("cilla"), PASSWORD).response.status, 303);
}

void TestParkServerReview::forwardedForBelievedOnlyFromTrustedProxy()
{
    // Without a trusted proxy, a guesser cannot pose as many clients by naming them.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(signIn(client("127.0.0.5"), QStringLiteral("name%1").arg(i), "guess",
                        {{"X-Forwarded-For", "203.0.113." + QByteArray::number(i)}}).response.status, 403);
    // Each of the ten failures named a different client in the header, and this attempt names yet
    // another. It is still held up, so the failures were counted for the socket's address.
    QCOMPARE(signIn(client("127.0.0.5"), QStringLiteral("anna"), PASSWORD, {{"X-Forwarded-For", "198.51.100.1"}}).response.status, 429);

    // Behind a trusted proxy the client is the address the proxy added last.
    m_server->stop();
    // The trusted address is the one client() uses by default, so from here on the test's own
    // connections play the proxy.
    QVERIFY(m_server->start(m_dir->path(), {QStringLiteral("--trusted-proxy"), QStringLiteral("127.0.0.1")}));
    const Headers guesser{{"X-Forwarded-For", "203.0.113.7"}};
    for (int i = 0; i < 10; ++i)
        QCOMPARE(signIn(client(), QStringLiteral("name%1").arg(i), "guess", guesser).response.status, 403);
    // The first ten guesses were counted for the forwarded address, and the next attempt from it
    // has to wait even with a right password.
    QCOMPARE(signIn(client(), QStringLiteral("anna"), PASSWORD, guesser).response.status, 429);
    // What the guesser writes in front of the proxy's entry is its own claim.
    QCOMPARE(signIn(client(), QStringLiteral("anna"), PASSWORD, {{"X-Forwarded-For", "198.51.100.1, 203.0.113.7"}}).response.status, 429);
    // Over the same connection address, another forwarded client gets in at once. The count
    // therefore belongs to the forwarded address and not to the proxy, which would otherwise lock
    // out everyone behind it.
    QCOMPARE(signIn(client(), QStringLiteral("anna"), PASSWORD, {{"X-Forwarded-For", "203.0.113.8"}}).response.status, 303);
}

void TestParkServerReview::sessionEndsAfterTwelveHoursIdle()
{
    // 12 hours pass in 4.3 s.
    m_server->stop();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With this factor 12 hours, 43,200 seconds, become 4.32 real seconds.
    environment.insert(QStringLiteral("VILDRA_TIME_SCALE"), QStringLiteral("0.0001"));
    m_server->setEnvironment(environment);
    QVERIFY(m_server->start(m_dir->path()));
    const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD);
    QVERIFY(!session.cookie.isEmpty());
    const Headers asAnna{{"Cookie", "vildra_session=" + session.cookie}};
    // Used every 2.5 s (7 hours): it lives on past 12 hours from its start...
    for (int i = 0; i < 3; ++i) {
        // 2.5 seconds stand for 25,000, just under 7 hours, which is within the limit. Three
        // rounds add up to almost 21 hours, so the session lives on only if each request starts
        // the idle time anew.
        QTest::qWait(2500);
        QCOMPARE(client().request("GET", "/vildra/review", asAnna).status, 200);
    }
    // ...and ends after 12 hours without use.
    QTest::qWait(4800);
    // The pause before this was 4.8 seconds, which stands for 13.3 hours without a request and is
    // past the limit.
    QCOMPARE(client().request("GET", "/vildra/review", asAnna).status, 303);
}

void TestParkServerReview::addAndRemoveReviewers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said");
    // The name has a dot, an '@' and a letter outside ASCII, all of which are accepted.
    QTest::newRow("add") << QStringList{"--add-reviewer", "dag.östen@park"} << QByteArray("ett långt lösenord\n") << 0 << "added the reviewer";
    // Adding a name that exists replaces its password. The input ends in a carriage return and a
    // line feed, and neither may become part of the password: the sign-in below uses the trimmed
    // text.
    QTest::newRow("new password") << QStringList{"--add-reviewer", "anna"} << QByteArray("a brand new password\r\n") << 0 << "new password";
    // The password has four characters.
    QTest::newRow("too short") << QStringList{"--add-reviewer", "erik"} << QByteArray("kort\n") << 1 << "at least 10 characters";
    QTest::newRow("nothing on stdin") << QStringList{"--add-reviewer", "erik"} << QByteArray() << 1 << "no password";
    // Exit code 2 marks arguments that are wrong in themselves, as in the rows for wrong public
    // settings. Code 1 is for a command that was understood but could not be carried out.
    QTest::newRow("a space in the name") << QStringList{"--add-reviewer", "erik e"} << QByteArray("ett långt lösenord\n") << 2 << "a name is";
    QTest::newRow("remove") << QStringList{"--remove-reviewer", "anna"} << QByteArray() << 0 << "removed the reviewer";
    QTest::newRow("remove unknown") << QStringList{"--remove-reviewer", "erik"} << QByteArray() << 1 << "no reviewer erik";
}

void TestParkServerReview::addAndRemoveReviewers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QProcess command;
    // This is a second process on the storage directory of the running server, so the command has
    // to work beside it.
    command.start(QStringLiteral(PARK_SERVER_BINARY), QStringList{QStringLiteral("--storage"), m_dir->path()} + arguments);
    command.write(input);
    // Closing the input gives the program an end of file. Without it the row with no password
    // would leave the program waiting for one.
    command.closeWriteChannel();
    QVERIFY(command.waitForFinished(30000));
    QCOMPARE(command.exitCode(), exitCode);
    // The two streams are joined because the rows contain both successes and errors, and the test
    // does not care which stream a message was written to.
    const QString output = QString::fromUtf8(command.readAllStandardError() + command.readAllStandardOutput());
    QVERIFY2(output.contains(said), qPrintable(output));
    // The password itself is never echoed.
    QVERIFY(input.trimmed().isEmpty() || !output.contains(QString::fromUtf8(input.trimmed())));

    // What a sign-in finds afterwards, with the running server.
    const QString name = arguments.at(1);
    const QByteArray password = input.trimmed();
    // True for the rows that should leave a working name and password behind: the new reviewer and
    // the changed password.
    const bool added = exitCode == 0 && arguments.first() == QLatin1String("--add-reviewer");
    // Rows without a password have nothing to try, and the name with a space was turned down as an
    // argument. For the short password the sign-in is tried and must fail, so the command has
    // stored nothing.
    if (exitCode != 2 && !password.isEmpty())
        QCOMPARE(signIn(client(), name, password).response.status, added ? 303 : 403);
    // Applies to the changed password and to the removal. In both, the password from init() must
    // no longer work, and the running server has to notice that by itself.
    if (name == QLatin1String("anna"))
        QCOMPARE(signIn(client(), name, PASSWORD).response.status, 403); // the old password is gone
}

void TestParkServerReview::removedReviewersSessionEnds()
{
    const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD);
    const Headers asAnna{{"Cookie", "vildra_session=" + session.cookie}};
    // Shows that the session works before the removal, so the redirect at the end has one cause.
    QCOMPARE(client().request("GET", "/vildra/review", asAnna).status, 200);
    QProcess remove;
    // The removal is done by another process while the server keeps running, so the server can't
    // rely on a list of reviewers read at its start.
    remove.start(QStringLiteral(PARK_SERVER_BINARY), {QStringLiteral("--storage"), m_dir->path(), QStringLiteral("--remove-reviewer"), QStringLiteral("anna")});
    QVERIFY(remove.waitForFinished(30000));
    QCOMPARE(remove.exitCode(), 0);
    // The cookie is unchanged and not expired, yet it leads to the sign-in page: the session ended
    // with its reviewer.
    QCOMPARE(client().request("GET", "/vildra/review", asAnna).status, 303);
}

void TestParkServerReview::wrongPublicSettingsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    // A path would be ignored by the checks and by the cookies: refused rather than half-applied.
    QTest::newRow("a path") << QStringList{"--public-url", "https://park.example/bilder"} << "--public-url";
    // The remaining rows for this option each break a different part of the address, so a check
    // that looks at one part alone would miss some of them.
    QTest::newRow("another scheme") << QStringList{"--public-url", "ftp://park.example"} << "--public-url";
    QTest::newRow("user info") << QStringList{"--public-url", "https://anna@park.example"} << "--public-url";
    QTest::newRow("no host") << QStringList{"--public-url", "https://"} << "--public-url";
    QTest::newRow("a query") << QStringList{"--public-url", "https://park.example/?a=b"} << "--public-url";
    QTest::newRow("a proxy by name") << QStringList{"--trusted-proxy", "proxy.example"} << "--trusted-proxy";
    // Either option is fine alone; it is the combination that is refused.
    QTest::newRow("add and remove at once") << QStringList{"--add-reviewer", "anna", "--remove-reviewer", "bo"} << "one at a time";
}

void TestParkServerReview::wrongPublicSettingsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QProcess server;
    server.start(QStringLiteral(PARK_SERVER_BINARY), QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--storage"), m_dir->path()} + arguments);
    // The row that adds and removes at once could otherwise wait for a password on the input.
    server.closeWriteChannel();
    // A server that accepted the settings would go on running, and this wait would then time out
    // and fail the test.
    QVERIFY(server.waitForFinished(10000));
    QCOMPARE(server.exitCode(), 2);
    QVERIFY2(QString::fromUtf8(server.readAllStandardError()).contains(said), qPrintable(said));
}

// Unlike the other help test, this one searches the text as printed, which works because none of
// the words contains a space.
void TestParkServerReview::helpNamesTheReviewerOptions()
{
    QProcess help;
    help.start(QStringLiteral(PARK_SERVER_BINARY), {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(10000));
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    for (const char *word : {"--public-url", "--trusted-proxy", "--add-reviewer", "--remove-reviewer", "/vildra/sign-in"})
        QVERIFY2(text.contains(QLatin1String(word)), word);
}

void TestParkServerReview::languageFromBrowserAndSwitch_data()
{
    QTest::addColumn<QByteArray>("acceptLanguage");
    QTest::addColumn<QString>("lang");
    // The expected language follows from comparing Swedish with English alone. Here sv has weight
    // 1 for sv-SE and 0.9 for sv, against 0.8 and 0.7 for English.
    QTest::newRow("Swedish browser") << QByteArray("sv-SE,sv;q=0.9,en-US;q=0.8,en;q=0.7") << "sv";
    QTest::newRow("English browser") << QByteArray("en-GB,en;q=0.9,sv;q=0.8") << "en";
    // English is written first but weighs 0.2 against 0.9, so a server that took the first known
    // language would fail.
    QTest::newRow("weights, not order") << QByteArray("en;q=0.2, sv;q=0.9") << "sv";
    // The most wanted language is not offered, so the next one that is offered wins, even with a
    // weight of 0.5.
    QTest::newRow("German first, Swedish next") << QByteArray("de-DE,de;q=0.9,sv;q=0.5") << "sv";
    QTest::newRow("neither") << QByteArray("de-DE,fr;q=0.8") << "en";
    // A weight of 0 means that the language is not acceptable. It must not be taken as a low wish,
    // although no other offered language is named.
    QTest::newRow("Swedish refused") << QByteArray("sv;q=0, de") << "en";
    QTest::newRow("upper case") << QByteArray("SV-se") << "sv";
    QTest::newRow("none") << QByteArray() << "en";
}

void TestParkServerReview::languageFromBrowserAndSwitch()
{
    QFETCH(QByteArray, acceptLanguage);
    QFETCH(QString, lang);
    const bool swedish = lang == QLatin1String("sv");
    const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD);
    // A path and one sentence that its page shows in each language. Each sentence is checked for
    // presence in one language and for absence in the other.
    struct Page {
        QByteArray path;
        QByteArray english;
        QByteArray swedish;
    };
    const QList<Page> pages{{"/vildra/map", "Pictures from Lindmora", "Bilder från Lindmora"},
                            {"/vildra/sign-in", "Sign in to review pictures", "Logga in för att granska bilder"},
                            {"/vildra/review", "No pictures are waiting for review.", "Inga bilder väntar på granskning."}};
    for (const Page &page : pages) {
        // The sign-in page sends a signed-in reviewer on to the review.
        const QByteArray cookies = page.path == "/vildra/sign-in" ? QByteArray() : "vildra_session=" + session.cookie;
        // The cookie header must stay first in the list, because the last step of the loop
        // rewrites it through headers.first().
        Headers headers{{"Cookie", cookies}};
        if (!acceptLanguage.isEmpty())
            headers.append(QPair<QByteArray, QByteArray>("Accept-Language", acceptLanguage));
        const RawHttpClient::Response shown = client().request("GET", page.path, headers);
        QCOMPARE(shown.status, 200);
        QVERIFY2(shown.body.contains("<html lang=\"" + lang.toLatin1() + "\">"), page.path);
        QVERIFY2(shown.body.contains(swedish ? page.swedish : page.english), page.path);
        // The other language's sentence must be absent, so a page that printed both, or was
        // translated only in part, would fail.
        QVERIFY2(!shown.body.contains(swedish ? page.english : page.swedish), page.path);
        QCOMPARE(shown.header("Content-Language"), lang.toLatin1());
        // The switch leads to the other language, whatever the browser asked for, and is remembered.
        const QByteArray other = swedish ? "en" : "sv";
        // The link is compared as a whole: it has to keep the current path, name the other
        // language, and mark its own text as being in that language.
        QVERIFY2(shown.body.contains("href=\"" + page.path + "?lang=" + other + "\" lang=\"" + other + "\""), shown.body);
        // The browser's Accept-Language is sent again, so the choice in the address has to win
        // over it.
        const RawHttpClient::Response switched = client().request("GET", page.path + "?lang=" + other, headers);
        QVERIFY(switched.body.contains(swedish ? page.english : page.swedish));
        const QByteArray remembered = switched.cookieValue("vildra_lang");
        QCOMPARE(remembered, other);
        // Adds the remembered language to the cookies sent so far. For the sign-in page those are
        // empty, so the value starts with a separator, which the server has to tolerate.
        headers.first().second = cookies + "; vildra_lang=" + remembered;
        // The address has no lang parameter this time, so the cookie alone must outweigh the
        // browser's language.
        QVERIFY(client().request("GET", page.path, headers).body.contains(swedish ? page.english : page.swedish));
    }
}

void TestParkServerReview::datesWrittenAsPeopleWriteThem_data()
{
    QTest::addColumn<QString>("dateTaken");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("swedish");
    // The two languages differ in more than words: English writes the time as 11:02 after a comma,
    // Swedish as 11.02 after "kl.".
    QTest::newRow("EXIF") << "2026:06:14 11:02:40" << "Taken 14 June 2026, 11:02" << "Tagen 14 juni 2026 kl. 11.02";
    // The time is shown as it was on the clock where the picture was taken. The offset of two
    // hours is not applied, or this row would not read 11:02.
    QTest::newRow("the app's form") << "Sun Jun 14 11:02:40 GMT+0200 2026" << "Taken 14 June 2026, 11:02" << "Tagen 14 juni 2026 kl. 11.02";
    QTest::newRow("single-digit day") << "Tue May 1 09:05:03 GMT+0200 2001" << "Taken 1 May 2001, 09:05" << "Tagen 1 maj 2001 kl. 09.05";
    // Nothing to show is shown as nothing, not as the raw text.
    QTest::newRow("not a date") << "yesterday <b>noon</b>" << QString() << QString();
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestParkServerReview::datesWrittenAsPeopleWriteThem()
{
    QFETCH(QString, dateTaken);
    QFETCH(QString, english);
    QFETCH(QString, swedish);
    uploadPending(QStringLiteral("datum"), dateTaken);
    const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD);
    // The same session is used for both languages, and no language cookie is sent, so the header
    // decides.
    for (const char *lang : {"en", "sv"}) {
        const QString page = QString::fromUtf8(
            client().request("GET", "/vildra/review", {{"Cookie", "vildra_session=" + session.cookie}, {"Accept-Language", lang}}).body);
        const QString expected = qstrcmp(lang, "en") == 0 ? english : swedish;
        if (!expected.isEmpty())
            QVERIFY2(page.contains(expected), qPrintable(expected));
        // Where no date is expected, the word that would introduce one must be missing too, so the
        // page has no label with nothing after it. For the rows with a date this check passes by
        // itself, since the text was tested above.
        QVERIFY(!page.contains(QLatin1String(qstrcmp(lang, "en") == 0 ? "Taken " : "Tagen ")) || !expected.isEmpty());
        // The empty text is left out because every string contains it. The escaped form is
        // searched for, as that is how the page would carry the raw text if it did.
        if (!dateTaken.isEmpty())
            QVERIFY(!page.contains(dateTaken.toHtmlEscaped()));
        // The received time is the server's own, written the same way; no raw EXIF orientation.
        QVERIFY(page.contains(QLatin1String(qstrcmp(lang, "en") == 0 ? "Received " : "Mottagen ")));
        QVERIFY(!page.contains(QLatin1String("orientation")));
        // Looks for the start of a machine-readable time such as 2026-01-01T, which is how a
        // received time would look if it were printed without being rewritten.
        QVERIFY(!page.contains(QRegularExpression(QStringLiteral("\\d{4}-\\d{2}-\\d{2}T"))));
    }
}

void TestParkServerReview::captionsEscapedAsTextAndAlt_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("script") << "<script>alert(1)</script>" << "&lt;script&gt;alert(1)&lt;/script&gt;";
    // The first quote would close the alt attribute, and the rest would then become an attribute
    // with code in it.
    QTest::newRow("out of the alt") << "\" onerror=\"alert(1)" << "&quot; onerror=&quot;alert(1)";
    // Single quotes are escaped too, so the text holds no matter which kind of quote surrounds an
    // attribute.
    QTest::newRow("single quotes") << "' onmouseover='x" << "&#39; onmouseover=&#39;x";
    // Text such as %1 would be replaced if the page were built by repeated arg() calls with the
    // caption already in place. The "&amp;" was typed by the sender, so its ampersand is escaped
    // once more and the reader sees what was written.
    QTest::newRow("entities and place markers") << "%1 %2 &amp; å" << "%1 %2 &amp;amp; å";
}

void TestParkServerReview::captionsEscapedAsTextAndAlt()
{
    QFETCH(QString, caption);
    QFETCH(QString, escaped);
    const QString id = uploadPending(caption);
    const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD);
    const Headers asAnna{{"Cookie", "vildra_session=" + session.cookie}, {"Content-Type", "application/x-www-form-urlencoded"}};
    const QString review = QString::fromUtf8(client().request("GET", "/vildra/review", asAnna).body);
    // A single arg() call inserts the text, so the %1 and %2 within the last row's caption are not
    // replaced here either.
    QVERIFY2(review.contains(QStringLiteral("alt=\"%1\"").arg(escaped)), qPrintable(review));
    QVERIFY2(review.contains(QStringLiteral("<p>%1</p>").arg(escaped)), qPrintable(review));
    // The raw caption must be nowhere on the page. Escaping changes each of the four captions, so
    // the escaped text can't match by accident.
    QVERIFY(!review.contains(caption));
    // Approving moves the picture to the public map, whose page is then put through the same
    // checks with its own markup.
    QCOMPARE(client().request("POST", "/vildra/review/" + id.toLatin1() + "/approve", asAnna,
                              "csrf=" + ParkServerProcess::csrfIn(review.toUtf8())).status, 303);
    const QString map = QString::fromUtf8(client().request("GET", "/vildra/map").body);
    QVERIFY2(map.contains(QStringLiteral("alt=\"%1\"").arg(escaped)), qPrintable(map));
    QVERIFY(map.contains(QStringLiteral("<figcaption>%1</figcaption>").arg(escaped)));
    QVERIFY(!map.contains(caption));
}

void TestParkServerReview::mapPagesFiftyAtATime()
{
    const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD);
    const Headers asAnna{{"Cookie", "vildra_session=" + session.cookie}, {"Content-Type", "application/x-www-form-urlencoded"}};
    const QByteArray token = "csrf=" + csrfOf(session.cookie);
    // Uploads a picture and approves it, and is true only if the server answered with the redirect
    // of a completed approval. The session and its token are reused for all the pictures.
    const auto approve = [&](const QString &caption) {
        const QString id = uploadPending(caption);
        return client().request("POST", "/vildra/review/" + id.toLatin1() + "/approve", asAnna, token).status == 303;
    };
    // With the newest one added below, 119 make 120 approved pictures: two full pages of 50 and a
    // last one of 20. The number is padded to three digits, so 7 gives "bild 007".
    for (int i = 0; i < 119; ++i)
        QVERIFY(approve(QStringLiteral("bild %1").arg(i, 3, 10, QLatin1Char('0'))));
    // One picture is left waiting, to show that it is neither listed nor counted.
    uploadPending(QStringLiteral("bild väntar"));
    // A second later than the rest: the newest, first on the first page.
    QTest::qWait(1100);
    QVERIFY(approve(QStringLiteral("bild nyast")));

    // Captures the caption of each figure. It allows no '<' inside, so a match can't run on into
    // the next figure.
    static const QRegularExpression figure(QStringLiteral("<figcaption>(bild [^<]+)</figcaption>"));
    QStringList seen;
    QList<QByteArray> pages;
    for (int page = 1; page <= 3; ++page) {
        const RawHttpClient::Response shown = client().request("GET", "/vildra/map?page=" + QByteArray::number(page));
        QCOMPARE(shown.status, 200);
        pages.append(shown.body);
        QStringList here;
        // Collects the captions in the order in which the page shows them, which the check of the
        // first one below depends on.
        for (auto it = figure.globalMatch(QString::fromUtf8(shown.body)); it.hasNext();)
            here.append(it.next().captured(1));
        QCOMPARE(here.size(), page < 3 ? 50 : 20);
        QVERIFY(shown.body.contains("Page " + QByteArray::number(page) + " of 3"));
        // The two comparisons check presence and absence at once: the first page must have no link
        // back and the last none forward.
        QCOMPARE(shown.body.contains("href=\"/vildra/map?page=" + QByteArray::number(page - 1) + "\" rel=\"prev\""), page > 1);
        QCOMPARE(shown.body.contains("href=\"/vildra/map?page=" + QByteArray::number(page + 1) + "\" rel=\"next\""), page < 3);
        if (page == 1)
            QCOMPARE(here.first(), QStringLiteral("bild nyast"));
        // The captions of the three pages are gathered so that the pages can be checked against
        // each other after the loop.
        seen += here;
    }
    // Every approved picture once, the waiting one never.
    QCOMPARE(seen.size(), 120);
    // A set drops duplicates. Together with the count above, 120 different captions mean that no
    // picture was repeated or lost where one page ends and the next begins.
    QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), 120);
    QVERIFY(!seen.contains(QStringLiteral("bild väntar")));
    // One page stays small however many are approved.
    QVERIFY2(pages.first().size() < 30000, QByteArray::number(pages.first().size()));
    // Pages that do not exist show the nearest that does.
    for (const auto &[asked, shownPage] : {std::pair<QByteArray, int>{"0", 1}, {"-4", 1}, {"abc", 1}, {"999", 3}, {"", 1}})
        QVERIFY2(client().request("GET", "/vildra/map?page=" + asked).body.contains("Page " + QByteArray::number(shownPage) + " of 3"), asked);
}

void TestParkServerReview::reviewShowsTheOldestFifty()
{
    const QString oldest = uploadPending(QStringLiteral("först inkommen"));
    // The wait puts more than a second between this picture and the rest, so it is the oldest even
    // if times are kept in whole seconds.
    QTest::qWait(1100);
    for (int i = 0; i < 52; ++i)
        QVERIFY(!uploadPending(QStringLiteral("väntar %1").arg(i)).isEmpty());
    const SignedIn session = signIn(client(), QStringLiteral("anna"), PASSWORD);
    const Headers asAnna{{"Cookie", "vildra_session=" + session.cookie}, {"Content-Type", "application/x-www-form-urlencoded"}};
    const RawHttpClient::Response page = client().request("GET", "/vildra/review", asAnna);
    // There is one approve form per picture, so counting the end of its address counts the
    // pictures shown. The 53 waiting are the first one and the 52 from the loop.
    QCOMPARE(page.body.count("/approve\""), 50);
    QVERIFY(page.body.contains("The oldest 50 of the 53 waiting pictures"));
    QVERIFY(page.body.contains("först inkommen"));
    // Reviewing brings on the rest.
    const QByteArray token = "csrf=" + ParkServerProcess::csrfIn(page.body);
    // The token was read from the page before anything was handled and stays valid for the three
    // posts that follow.
    QCOMPARE(client().request("POST", "/vildra/review/" + oldest.toLatin1() + "/reject", asAnna, token).status, 303);
    // The waiting pictures are listed again after the rejection, so the two approved next are ones
    // that are still waiting.
    const QJsonArray waiting = m_server->pictures();
    for (int i = 0; i < 2; ++i)
        QCOMPARE(client().request("POST", "/vildra/review/" + waiting.at(i).toObject().value(QStringLiteral("id")).toString().toLatin1() + "/approve",
                                  asAnna, token).status, 303);
    const RawHttpClient::Response rest = client().request("GET", "/vildra/review", asAnna);
    // One rejected and two approved leave 50 of the 53. They fit on the page exactly, so the note
    // about showing just the oldest must be gone.
    QCOMPARE(rest.body.count("/approve\""), 50);
    QVERIFY(!rest.body.contains("The oldest"));
    QVERIFY(!rest.body.contains("först inkommen"));
}

// These tests need an event loop but no display, so a core application is enough.
QTEST_GUILESS_MAIN(TestParkServerReview)
#include "tst_parkserver_review.moc"
