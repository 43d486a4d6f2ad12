/*
 * Checks which server and social addresses Settings accepts, and that a refused one leaves the
 * earlier value in place. Each data function fills a table of inputs, and the test of the same
 * name runs once per row. Settings::instance() is shared by the tests, so each one first stores an
 * address of its own and does not rely on what ran before. Another test reads addresses through
 * ApplicationConst, to show that they are built from the current setting.
 */
#include "app/ApplicationConst.h"
#include "app/Settings.h"

#include <QtTest>

// The server setting decides every address the app sends pictures to or links: it must never
// take a scheme other than http(s), plain http only to this machine, and a bare host means https.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void serverUrl_data();
    void serverUrl();
    void addressesFollowTheSetting();
    void socialUrls_data();
    void socialUrls();
};

void TestSettings::serverUrl_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("accepted");
    // What serverUrl() must return after an accepted input. Refused rows leave it empty, because
    // the test then compares with the earlier address instead.
    QTest::addColumn<QString>("stored");
    QTest::newRow("bare host is https") << "park.example.org" << true << "https://park.example.org";
    QTest::newRow("https kept") << "https://park.example.org" << true << "https://park.example.org";
    QTest::newRow("plain http on loopback") << "http://127.0.0.1:8080" << true << "http://127.0.0.1:8080";
    QTest::newRow("plain http on localhost") << "http://localhost:8080" << true << "http://localhost:8080";
    QTest::newRow("plain http on IPv6 loopback") << "http://[::1]:8080" << true << "http://[::1]:8080";
    // Pictures and their positions never cross a network in the clear.
    QTest::newRow("plain http elsewhere refused") << "http://park.example.org" << false << "";
    QTest::newRow("plain http to a LAN address refused") << "http://192.168.1.20:8080" << false << "";
    // Only scheme, host and port survive: /x, ?y=1 and #z are cut here, while the loopback rows
    // keep :8080.
    QTest::newRow("path and query dropped") << "https://park.example.org/x?y=1#z" << true << "https://park.example.org";
    QTest::newRow("surrounding spaces") << "  https://park.example.org  " << true << "https://park.example.org";
    QTest::newRow("file scheme refused") << "file:///etc/passwd" << false << "";
    QTest::newRow("javascript refused") << "javascript:alert(1)" << false << "";
    QTest::newRow("no host refused") << "https://" << false << "";
    QTest::newRow("empty refused") << "" << false << "";
}

void TestSettings::serverUrl()
{
    QFETCH(QString, input);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    Settings &settings = Settings::instance();
    // A known good address goes in first, so a refused input that cleared or half replaced the
    // setting would show.
    QVERIFY(settings.setServerUrl(QStringLiteral("https://before.example.org")));
    QCOMPARE(settings.setServerUrl(input), accepted);
    QCOMPARE(settings.serverUrl().toString(), accepted ? stored : QStringLiteral("https://before.example.org"));
}

void TestSettings::addressesFollowTheSetting()
{
    QVERIFY(Settings::instance().setServerUrl(QStringLiteral("http://127.0.0.1:8080")));
    QCOMPARE(ApplicationConst::UPLOAD_URL().toString(), QStringLiteral("http://127.0.0.1:8080/vildra/api/gateway/photo/addPhotoRaw"));
    QCOMPARE(ApplicationConst::AWARD_IMAGE().toString(), QStringLiteral("http://127.0.0.1:8080/vildra/sites/default/img/award_fb.jpg"));
    // The second change proves that UPLOAD_URL() follows the setting on each call: the scheme goes
    // from http to https without a restart.
    QVERIFY(Settings::instance().setServerUrl(QStringLiteral("park.example.org")));
    QCOMPARE(ApplicationConst::UPLOAD_URL().scheme(), QStringLiteral("https"));
    Settings::instance().setFacebookAppId(QStringLiteral("123456789012345"));
    QCOMPARE(ApplicationConst::FACEBOOK_ID(), QStringLiteral("123456789012345"));
}

// The social addresses carry the access token: https, or plain http to this machine only.
void TestSettings::socialUrls_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("https") << "https://graph.example.org" << true;
    // The path has to survive, since the test compares the stored address with the whole input.
    // The server setting drops it.
    QTest::newRow("https with a path") << "https://example.org/v2.0" << true;
    QTest::newRow("http on loopback") << "http://127.0.0.1:41234" << true;
    QTest::newRow("http on localhost") << "http://localhost:41234" << true;
    QTest::newRow("http elsewhere refused") << "http://graph.example.org" << false;
    // No https is added for a bare host here, unlike in the server setting.
    QTest::newRow("bare host refused") << "graph.example.org" << false;
    QTest::newRow("user info refused") << "https://me:pw@graph.example.org" << false;
    QTest::newRow("query refused") << "https://graph.example.org/?access_token=x" << false;
    QTest::newRow("file refused") << "file:///tmp/x" << false;
    QTest::newRow("empty refused") << "" << false;
}

void TestSettings::socialUrls()
{
    QFETCH(QString, input);
    QFETCH(bool, accepted);
    Settings &settings = Settings::instance();
    const QString before = QStringLiteral("https://before.example.org");
    QVERIFY(settings.setFacebookGraphUrl(before));
    QVERIFY(settings.setFacebookLoginUrl(before));
    QCOMPARE(settings.setFacebookGraphUrl(input), accepted);
    QCOMPARE(settings.setFacebookLoginUrl(input), accepted);
    // An accepted address comes back exactly as it was entered, so the rows need no column for the
    // stored form.
    QCOMPARE(settings.facebookGraphUrl().toString(), accepted ? input : before);
    QCOMPARE(settings.facebookLoginUrl().toString(), accepted ? input : before);
}

// Settings and addresses need no window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
