/*
 * Drives the reward view's share from the press to the pop-up, with an HTTP server in the same
 * process answering for the social service. A press either uses the token found in the in-memory
 * store or goes through openUrl to the fake sign-in page, whose redirect is followed back to the
 * app. The code is then exchanged for a token, the user record is read and the wall post is sent.
 * The fake records what it was asked, and the tests hold those records against the mediator, the
 * pop-up and the store. Server and browser live on the test's own thread, so a test has to let the
 * event loop run before it can expect an answer.
 */
#include "MemoryTokenStore.h"
#include "ScreenHarness.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/Settings.h"
#include "app/util/SocialService.h"
#include "app/view/Mediators.h"
#include "app/view/RewardViewMediator.h"
#include "lib/social/KeychainTokenStore.h"
#include "lib/social/SocialClient.h"
#include "lib/util/BackgroundFileWriter.h"
#include "lib/util/DataStorage.h"
#include "lib/util/PopUpUtil.h"
#include "lib/view/MediatedView.h"
#include "app/model/LanguageChoiceBody.h"
#include "app/model/RewardViewBody.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QHttpServer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using C = ApplicationConst;
using N = ApplicationNotification;

namespace {
// Unusual enough that a match in a file or a log line means the token itself got there; two tests
// search for it byte by byte.
const QString kToken = QStringLiteral("EAAB-secret-token-7f3a9c");
const QString kFirstName = QStringLiteral("Astrid");

// Built on first use, so the message handler can append to it however early a message comes.
QStringList &logLines()
{
    static QStringList lines;
    return lines;
}

// Passes nothing on to the handler it replaces: while it is installed, messages land in the list
// and not in the test output.
void keepLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    logLines().append(message);
}

// The social service on this machine: the sign-in page, the token exchange with its proof
// key, the user record and the wall, each as a test sets it up.
class FakeSocialService
{
public:
    // The two refusals strike at different steps. Deny sends the browser back with an error in
    // place of a code, while RefuseToken hands out the code and then turns down its exchange.
    enum class SignIn { Grant, Deny, RefuseToken };

    // The handlers capture this, so the object has to stay where it was built; init() keeps it
    // behind a unique_ptr.
    FakeSocialService()
    {
        m_server.route(QStringLiteral("/dialog/oauth"), QHttpServerRequest::Method::Get,
                       [this](const QHttpServerRequest &request) {
            ++loginPages;
            const QUrlQuery query = request.query();
            // The exchange needs the code_challenge of this request to check the verifier that
            // comes later, so the whole query is kept. The tests read it as well.
            authorizeQuery = query;
            // The address arrives percent-encoded inside the query; without full decoding it would
            // not parse as a URL with a host and a port.
            QUrl back(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
            QUrlQuery answer;
            if (signIn == SignIn::Deny)
                answer.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
            else
                answer.addQueryItem(QStringLiteral("code"), QStringLiteral("code-42"));
            // Goes back unchanged, as OAuth asks, so that the client can match this answer to its
            // own request.
            answer.addQueryItem(QStringLiteral("state"), query.queryItemValue(QStringLiteral("state")));
            back.setQuery(answer);
            QHttpServerResponse response(QHttpServerResponder::StatusCode::Found);
            // The 302 carries the answer in its address: the browser loads the app's loopback page
            // and so delivers the code or the error.
            response.setHeader("Location", back.toEncoded());
            return response;
        });
        m_server.route(QStringLiteral("/oauth/access_token"), QHttpServerRequest::Method::Post,
                       [this](const QHttpServerRequest &request) {
            const QUrlQuery form(QString::fromUtf8(request.body()));
            const QByteArray verifier = form.queryItemValue(QStringLiteral("code_verifier"), QUrl::FullyDecoded).toUtf8();
            // The S256 rule: hash the verifier, then write the 32 bytes as base64url without
            // padding. That gives 43 characters, where padded base64 would give 44 and not match.
            const QString challenge = QString::fromLatin1(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
            // An empty verifier is refused by itself, because its hash would still be a
            // well-formed challenge.
            const bool proven = !verifier.isEmpty()
                && challenge == authorizeQuery.queryItemValue(QStringLiteral("code_challenge"), QUrl::FullyDecoded);
            // A refusal set by the test, a failed proof and a wrong code all end in the same 400,
            // so a client that sends a wrong verifier shows up as a failed sign-in.
            if (signIn == SignIn::RefuseToken || !proven
                || form.queryItemValue(QStringLiteral("code")) != QLatin1String("code-42"))
                return QHttpServerResponse(QJsonObject{{QStringLiteral("error"), QStringLiteral("invalid_grant")}},
                                           QHttpServerResponder::StatusCode::BadRequest);
            // expires_in counts seconds: 5183944 is 56 short of 60 days.
            return QHttpServerResponse(QJsonObject{{QStringLiteral("access_token"), kToken},
                                                   {QStringLiteral("token_type"), QStringLiteral("bearer")},
                                                   {QStringLiteral("expires_in"), 5183944}});
        });
        m_server.route(QStringLiteral("/me"), QHttpServerRequest::Method::Get, [this](const QHttpServerRequest &request) {
            if (!authorized(request))
                return rejected();
            return QHttpServerResponse(QJsonObject{{QStringLiteral("first_name"), kFirstName}, {QStringLiteral("id"), QStringLiteral("1001")}});
        });
        m_server.route(QStringLiteral("/me/feed"), QHttpServerRequest::Method::Post, [this](const QHttpServerRequest &request) {
            if (!authorized(request))
                return rejected();
            // Recorded before the refusal below, so a rejected post counts too and a test can tell
            // one attempt from several.
            posts.append(QUrlQuery(QString::fromUtf8(request.body())));
            // A 403 for a request whose token was accepted, unlike the 401 that rejected() gives
            // for a wrong or missing token.
            if (rejectPosts)
                return QHttpServerResponse(QJsonObject{{QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), 200}}}},
                                           QHttpServerResponder::StatusCode::Forbidden);
            return QHttpServerResponse(QJsonObject{{QStringLiteral("id"), QStringLiteral("1001_77")}});
        });
        // With no port named the system picks a free one, so runs side by side do not collide. The
        // result is 0 when listening failed, which init() checks.
        port = m_server.listen(QHostAddress::LocalHost);
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

    SignIn signIn = SignIn::Grant;
    bool rejectPosts = false;
    int loginPages = 0;
    QUrlQuery authorizeQuery;
    QList<QUrlQuery> posts;
    quint16 port = 0;

private:
    // The header has to match in full, scheme and token, so a token sent only in the query or the
    // form is turned down.
    static bool authorized(const QHttpServerRequest &request)
    {
        return request.value("Authorization") == "Bearer " + kToken.toUtf8();
    }
    static QHttpServerResponse rejected()
    {
        return QHttpServerResponse(QJsonObject{{QStringLiteral("error"), QStringLiteral("OAuthException")}},
                                   QHttpServerResponder::StatusCode::Unauthorized);
    }
    // Declared last and so destroyed first: the handlers write to the members above, which must
    // still exist while the server does.
    QHttpServer m_server;
};

// The system browser of the tests: it loads the page and follows its redirect to the app's
// loopback address, as a visitor who signs in does. With `opens` false there is no browser.
class BrowserPlatform : public FakePlatform
{
public:
    using FakePlatform::FakePlatform;
    // The base class hears of the address even when there is no browser. True means only that
    // loading has begun; whether the sign-in succeeds is decided later, on the event loop.
    bool openUrl(const QUrl &url) override
    {
        FakePlatform::openUrl(url);
        if (!opens)
            return false;
        QNetworkRequest request(url);
        // Follows the redirect without further code; both ends are plain http here, so the step is
        // not a downgrade that this policy would stop.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply *reply = m_browser.get(request);
        // Nobody else holds the reply, so it removes itself once finished.
        QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        return true;
    }
    bool opens = true;

private:
    QNetworkAccessManager m_browser;
};
} // namespace

// The reward screen's share over a fake of the social service: sign-in found or made, the post,
// each failure's pop-up, and where the token may and may not end up.
class TestSocial : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void theScreenShowsTheTourReward();
    void continueOpensTheToursList();
    void foundSignInPostsWithoutTheLoginPage();
    void freshSignInThenPosts();
    void aFreshSignInServesOnePostOnly();
    void failedSignIn_data();
    void failedSignIn();
    void rejectedPostShowsTheFailure();
    void leavingWhileASignInAndAPostAreUnderWay();
    void withoutAKeychainTheNextRunSignsInAgain();
    void theTokenStaysOutOfDataLogsAndFiles();
    void keychainKeepsNoPlainFile();

private:
    // The default reward belongs to the tour headed "The Crane Mire Loop", whose name the post's
    // text is checked for.
    RewardViewMediator *open(const QString &rewardId = QStringLiteral("r02"));
    Facade *hub() const { return ApplicationFacade::getInstance(); }

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<FakeSocialService> m_service;
    ScreenHarness m_screen;
    BrowserPlatform *m_platform = nullptr; // the harness's device
    // Outlives the views and the service of a test, because SocialService is given only its
    // address.
    MemoryTokenStore m_store;
    // Turns null when the view is deleted, which some tests do by hand to leave the screen.
    QPointer<MediatedView> m_view;
    QtMessageHandler m_previousHandler = nullptr;
};

void TestSocial::initTestCase()
{
    // Sends Qt's standard locations to test directories, so a run does not touch the user's own
    // settings and data.
    QStandardPaths::setTestModeEnabled(true);
    registerMediators();
    m_previousHandler = qInstallMessageHandler(keepLog);
}

void TestSocial::cleanupTestCase()
{
    // Later messages go where they went before the first test.
    qInstallMessageHandler(m_previousHandler);
}

// Storage, addresses and token store are set before the screen starts, so whatever the start runs
// already finds this test's values.
void TestSocial::init()
{
    logLines().clear();
    m_data = std::make_unique<QTemporaryDir>();
    DataStorage::reset();
    // A new directory for each test; the search for the token later walks this same one.
    DataStorage::configure(QStringLiteral("Android 4.4"), QStringLiteral("4.4"), m_data->path());
    DataStorage::init();
    m_service = std::make_unique<FakeSocialService>();
    QVERIFY(m_service->port);
    Settings::instance().setFacebookAppId(QStringLiteral("123456789012345"));
    // One server plays both the sign-in site and the data site; its routes tell the requests apart
    // by path.
    QVERIFY(Settings::instance().setFacebookLoginUrl(m_service->base()));
    QVERIFY(Settings::instance().setFacebookGraphUrl(m_service->base()));
    // The store is a member that lasts through all tests, so its three fields are put back by
    // hand.
    m_store.tokens.clear();
    m_store.keeps = true;
    m_store.writes = 0;
    SocialService::setTokenStore(&m_store);

    auto platform = std::make_unique<BrowserPlatform>(*DeviceProfile::named(QStringLiteral("android")));
    // The harness takes ownership in the next step; this bare pointer is good until stop().
    m_platform = platform.get();
    m_screen.start(std::move(platform));
    // The tests compare English texts, so the language is fixed here.
    hub()->sendNotification(N::SET_LANGUAGE, QVariant::fromValue(LanguageChoiceBody{QStringLiteral("english")}));
}

// The screen goes first, since its view and open requests lean on the service, the store and the
// directory that are taken away after it.
void TestSocial::cleanup()
{
    m_screen.stop();
    m_platform = nullptr;
    m_service.reset();
    SocialService::setTokenStore(nullptr);
    m_data.reset();
}

// Callers check the result for null before they use it. Once the view is deleted the hub no longer
// has the mediator, so a test that leaves the screen calls open() again for a new one.
RewardViewMediator *TestSocial::open(const QString &rewardId)
{
    m_view = m_screen.makeView(QStringLiteral("RewardView"), QVariant::fromValue(RewardViewBody{rewardId}), QSizeF(360, 600));
    if (!m_view)
        return nullptr;
    m_view->setActive(true);
    return hub()->retrieveMediator<RewardViewMediator>(RewardViewMediator::NAME);
}

void TestSocial::theScreenShowsTheTourReward()
{
    RewardViewMediator *mediator = open();
    QVERIFY(mediator);
    QVERIFY(!m_view->actionBarVisible());
    QCOMPARE(mediator->heading(), QStringLiteral("The Crane Mire Loop"));
    QVERIFY(mediator->tourStatus().startsWith(QStringLiteral("Congratulations!")));
    QVERIFY(mediator->rewardImage().isValid());
    QCOMPARE(mediator->shareLabel(), QStringLiteral("Share to facebook?"));
    QCOMPARE(mediator->continueLabel(), QStringLiteral("Continue"));
    auto *button = m_view->findChild<QQuickItem *>(QStringLiteral("btnContinue"));
    QVERIFY(button);
    // The least height scales with the screen: with a unit of 2 the button has to be at least 90
    // high.
    QVERIFY(button->height() >= 45 * m_screen.app()->unit());
}

void TestSocial::continueOpensTheToursList()
{
    RewardViewMediator *mediator = open();
    QVERIFY(mediator);
    QList<QString> asked;
    // The hub is given only the type, so the test holds no instance to ask. The static list
    // carries the result out, and it outlives the test, hence the clear() below.
    struct Recorder : Command {
        void execute(const Notification &n) override { seen().append(n.getType()); }
        static QStringList &seen() { static QStringList s; return s; }
    };
    Recorder::seen().clear();
    hub()->registerCommand<Recorder>(N::CHANGE_VIEW);
    mediator->continueWithTour();
    // The notification's type names the view to open; comparing the whole list also rules out a
    // second change of view.
    QCOMPARE(Recorder::seen(), QStringList{C::VIEW_TOURS});
}

void TestSocial::foundSignInPostsWithoutTheLoginPage()
{
    // Has to be there before open(), because the view's set-up looks for a kept sign-in.
    m_store.tokens.insert(SocialClient::TOKEN_KEY, kToken);
    RewardViewMediator *mediator = open();
    QVERIFY(mediator);
    // The first name comes from /me over HTTP, so the signed-in state is reached only after some
    // turns of the event loop.
    QTRY_VERIFY(mediator->isFBLogin());
    QCOMPARE(mediator->userName(), kFirstName);

    mediator->postOnFacebook();
    QTRY_COMPARE(m_service->posts.size(), 1);
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    QCOMPARE(PopUpUtil::getInstance()->title(), QStringLiteral("Success"));
    QCOMPARE(PopUpUtil::getInstance()->message(), QStringLiteral("Post confirm"));
    // Checked on both sides: the server showed no sign-in page, and the platform was not asked to
    // open one.
    QCOMPARE(m_service->loginPages, 0);
    QVERIFY(m_platform->openedUrls.isEmpty());
    const QString message = m_service->posts.first().queryItemValue(QStringLiteral("message"), QUrl::FullyDecoded);
    QVERIFY2(message.startsWith(kFirstName + QStringLiteral(" has walked the Crane Mire Loop")), qPrintable(message));
    // The placeholder of the text has to be replaced, not merely preceded by the name.
    QVERIFY(!message.contains(QStringLiteral("[YOUR NAME]")));
    QCOMPARE(m_service->posts.first().queryItemValue(QStringLiteral("picture"), QUrl::FullyDecoded),
             C::AWARD_IMAGE().toString());

    // Closing the pop-up leaves the visitor here; a second press posts again.
    PopUpUtil::getInstance()->pressButton(QStringLiteral("1"));
    mediator->postOnFacebook();
    QTRY_COMPARE(m_service->posts.size(), 2);
    QCOMPARE(m_service->loginPages, 0);
}

void TestSocial::freshSignInThenPosts()
{
    RewardViewMediator *mediator = open();
    QVERIFY(mediator);
    QTest::qWait(50); // set-up finds nothing kept
    QVERIFY(!mediator->isFBLogin());

    // One press has to carry the whole way: sign-in page, exchange, user record and post. Nothing
    // is pressed a second time.
    mediator->postOnFacebook();
    QTRY_COMPARE(m_service->posts.size(), 1);
    QCOMPARE(m_service->loginPages, 1);
    QCOMPARE(m_platform->openedUrls.size(), 1);
    const QUrlQuery asked = m_service->authorizeQuery;
    QCOMPARE(asked.queryItemValue(QStringLiteral("client_id")), QStringLiteral("123456789012345"));
    QCOMPARE(asked.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
             QStringLiteral("user_birthday,read_stream,publish_stream"));
    // The fake checks the proof as S256 whatever is announced, so the announced method needs its
    // own check.
    QCOMPARE(asked.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    // The browser runs on the same machine, so the code has to come back to a loopback address;
    // either spelling will do.
    QVERIFY(QUrl(asked.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)).host() == QLatin1String("127.0.0.1")
            || QUrl(asked.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)).host() == QLatin1String("localhost"));
    QCOMPARE(mediator->userName(), kFirstName);
    QVERIFY(m_service->posts.first().queryItemValue(QStringLiteral("message"), QUrl::FullyDecoded).startsWith(kFirstName));
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    QCOMPARE(PopUpUtil::getInstance()->title(), QStringLiteral("Success"));
    // Kept for the next run, in the store only.
    QCOMPARE(m_store.tokens.value(SocialClient::TOKEN_KEY), kToken);
}

// Unlike a sign-in found in the store, one made by the press is over after its post. The second
// press passes the sign-in page again, which makes two pages for two posts.
void TestSocial::aFreshSignInServesOnePostOnly()
{
    RewardViewMediator *mediator = open();
    QVERIFY(mediator);
    mediator->postOnFacebook();
    QTRY_COMPARE(m_service->posts.size(), 1);
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    PopUpUtil::getInstance()->pressButton(QStringLiteral("1"));
    QVERIFY(!mediator->isFBLogin());
    mediator->postOnFacebook();
    QTRY_COMPARE(m_service->posts.size(), 2);
    QCOMPARE(m_service->loginPages, 2);
}

// The enum travels as an int, so the column needs no type of its own. In the last row the service
// would grant the sign-in, but its page is never loaded.
void TestSocial::failedSignIn_data()
{
    QTest::addColumn<int>("signIn");
    QTest::addColumn<bool>("browser");
    QTest::newRow("cancelled on the sign-in page") << int(FakeSocialService::SignIn::Deny) << true;
    QTest::newRow("token refused") << int(FakeSocialService::SignIn::RefuseToken) << true;
    QTest::newRow("no browser to sign in with") << int(FakeSocialService::SignIn::Grant) << false;
}

void TestSocial::failedSignIn()
{
    QFETCH(int, signIn);
    QFETCH(bool, browser);
    m_service->signIn = FakeSocialService::SignIn(signIn);
    m_platform->opens = browser;
    RewardViewMediator *mediator = open();
    QVERIFY(mediator);
    mediator->postOnFacebook();
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    QCOMPARE(PopUpUtil::getInstance()->title(), QStringLiteral("Fail"));
    QCOMPARE(PopUpUtil::getInstance()->message(), QStringLiteral("Something went wrong."));
    QCOMPARE(PopUpUtil::getInstance()->buttons().size(), 1);
    QCOMPARE(PopUpUtil::getInstance()->buttons().first().toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Close"));
    // Gives a late post or a late answer the chance to turn up; without the wait the checks below
    // could pass too early.
    QTest::qWait(100);
    QVERIFY(m_service->posts.isEmpty());
    QVERIFY(!mediator->isFBLogin());
    QVERIFY(mediator->userName().isEmpty());
    QVERIFY(m_store.tokens.isEmpty());
}

void TestSocial::rejectedPostShowsTheFailure()
{
    m_store.tokens.insert(SocialClient::TOKEN_KEY, kToken);
    m_service->rejectPosts = true;
    RewardViewMediator *mediator = open();
    QVERIFY(mediator);
    QTRY_VERIFY(mediator->isFBLogin());
    mediator->postOnFacebook();
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    // The fake records a post before refusing it, so exactly one also means that the app did not
    // try again by itself.
    QCOMPARE(m_service->posts.size(), 1);
    QCOMPARE(PopUpUtil::getInstance()->title(), QStringLiteral("Fail"));
    QCOMPARE(PopUpUtil::getInstance()->message(), QStringLiteral("Something went wrong."));
    QVERIFY(m_view && m_view->isVisible());
}

void TestSocial::leavingWhileASignInAndAPostAreUnderWay()
{
    m_store.tokens.insert(SocialClient::TOKEN_KEY, kToken);
    RewardViewMediator *mediator = open();
    QVERIFY(mediator);
    QTRY_VERIFY(mediator->isFBLogin());
    mediator->postOnFacebook();
    // No wait lies between the press and this, so the answer to the post is still out when its
    // view goes.
    delete m_view.data();
    QVERIFY(!hub()->hasMediator(RewardViewMediator::NAME));
    // Long enough for the local server's answer to come back and find the screen gone.
    QTest::qWait(200);
    QVERIFY(!PopUpUtil::getInstance()->isOpen());

    // With the kept token gone, the next press has to start with a sign-in instead of a post.
    m_store.tokens.clear();
    mediator = open();
    QVERIFY(mediator);
    mediator->postOnFacebook(); // a sign-in under way
    delete m_view.data();
    QTest::qWait(200);
    QVERIFY(!PopUpUtil::getInstance()->isOpen());
}

void TestSocial::withoutAKeychainTheNextRunSignsInAgain()
{
    // The store still takes the call and counts it but keeps nothing, as on a device without a
    // keychain.
    m_store.keeps = false;
    {
        RewardViewMediator *mediator = open();
        QVERIFY(mediator);
        mediator->postOnFacebook();
        QTRY_COMPARE(m_service->posts.size(), 1);
        QCOMPARE(m_store.writes, 1);
        PopUpUtil::getInstance()->handlePopUpEvent();
        // Deleting the view stands for the end of the first run; the next open() has only the
        // store to go by.
        delete m_view.data();
    }
    RewardViewMediator *next = open();
    QVERIFY(next);
    QTest::qWait(50);
    QVERIFY(!next->isFBLogin());
    next->postOnFacebook();
    QTRY_COMPARE(m_service->posts.size(), 2);
    QCOMPARE(m_service->loginPages, 2);
}

void TestSocial::theTokenStaysOutOfDataLogsAndFiles()
{
    RewardViewMediator *mediator = open();
    QVERIFY(mediator);
    mediator->postOnFacebook();
    QTRY_COMPARE(m_service->posts.size(), 1);
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    // The save is written on a worker thread; searching before it is idle could miss the file
    // altogether.
    BackgroundFileWriter::waitForIdle();

    int files = 0;
    // Hidden files and subdirectories count too, so a leftover under another name is searched as
    // well.
    QDirIterator it(m_data->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        ++files;
        QVERIFY2(!file.readAll().contains(kToken.toUtf8()), qPrintable(file.fileName()));
    }
    QVERIFY(files > 0); // data.json at least
    // init() emptied the list, so these are the messages since this test's set-up.
    for (const QString &line : std::as_const(logLines()))
        QVERIFY2(!line.contains(kToken), qPrintable(line));
}

void TestSocial::keychainKeepsNoPlainFile()
{
    // This machine has no keychain: the token is kept nowhere, least of all in a plain file.
    KeychainTokenStore keychain(QStringLiteral("VildraTest"));
    keychain.write(SocialClient::TOKEN_KEY, kToken);
    // A marker for "no answer yet", because an empty token is itself a valid answer.
    QString read = QStringLiteral("unanswered");
    keychain.read(SocialClient::TOKEN_KEY, [&read](const QString &token) { read = token; });
    // The answer comes from the system's own keychain service, if there is one, so it gets more
    // time than the default.
    QTRY_VERIFY_WITH_TIMEOUT(read != QLatin1String("unanswered"), 10000);
    // Both answers are fine, so the test also passes on a machine that does have a keychain.
    QVERIFY(read.isEmpty() || read == kToken);
    // Test mode moves the first two places, so the real configuration directory is searched as
    // well.
    for (const QString &root : {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                QDir::homePath() + QStringLiteral("/.config")}) {
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // The shift binds tighter than the comparison: files above 1048576 bytes are passed
            // over, as are those that cannot be read.
            if (file.size() > 1 << 20 || !file.open(QIODevice::ReadOnly))
                continue;
            QVERIFY2(!file.readAll().contains(kToken.toUtf8()), qPrintable(file.fileName()));
        }
    }
    // On a machine with a keychain this takes the test's entry out again.
    keychain.remove(SocialClient::TOKEN_KEY);
}

// A full application, as the reward view is made of Quick items.
QTEST_MAIN(TestSocial)
#include "tst_social.moc"
