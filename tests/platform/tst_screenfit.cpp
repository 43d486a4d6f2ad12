#include "platform/ScreenFit.h"

#include <QtTest>

// Which screens the app fills: phones (either way round), not desktops, laptops or tablets.
class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    void phoneScreensAreFilled_data();
    void phoneScreensAreFilled();
};

void TestScreenFit::phoneScreensAreFilled_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("fills");
    // Logical pixels, as Qt reports a screen with the system's scale applied.
    QTest::newRow("Linux phone 720x1440 at scale 2") << QSize(360, 720) << true;
    QTest::newRow("the same phone turned") << QSize(720, 360) << true;
    QTest::newRow("phone at scale 1.75") << QSize(411, 891) << true;
    QTest::newRow("just under a tablet") << QSize(599, 960) << true;
    QTest::newRow("small tablet") << QSize(600, 1024) << false;
    QTest::newRow("tablet 800x1280") << QSize(800, 1280) << false;
    QTest::newRow("laptop 1366x768") << QSize(1366, 768) << false;
    QTest::newRow("desktop 1920x1080") << QSize(1920, 1080) << false;
    QTest::newRow("no screen") << QSize() << false;
}

void TestScreenFit::phoneScreensAreFilled()
{
    QFETCH(QSize, screen);
    QFETCH(bool, fills);
    QCOMPARE(ScreenFit::fillsScreen(screen), fills);
}

QTEST_APPLESS_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
