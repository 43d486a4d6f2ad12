#include "lib/util/ResourcePath.h"

#include <QtTest>

// Addresses as the paths the file classes open: pictures of the app, of the visitor and of
// the style all come as one of these.
class TestResourcePath : public QObject
{
    Q_OBJECT
private slots:
    void of_data();
    void of();
};

void TestResourcePath::of_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("path");
    QTest::newRow("built-in picture") << "qrc:/assets/images/9_jattestenen_boulder.png" << ":/assets/images/9_jattestenen_boulder.png";
    QTest::newRow("visitor's file") << "file:///home/v/Pictures/IMG_1.jpg" << "/home/v/Pictures/IMG_1.jpg";
    QTest::newRow("file with a space") << "file:///p/a%20b.jpg" << "/p/a b.jpg";
    QTest::newRow("bare path") << "/p/1700000000000.jpg" << "/p/1700000000000.jpg";
    QTest::newRow("bare resource path") << ":/assets/x.svg" << ":/assets/x.svg";
    QTest::newRow("web address is no file") << "https://lindmora.example.org/a.jpg" << "";
    QTest::newRow("nothing") << "" << "";
}

void TestResourcePath::of()
{
    QFETCH(QString, url);
    QFETCH(QString, path);
    QCOMPARE(ResourcePath::of(url), path);
    // ":/x" is no valid URL, so only a text can name a resource that way.
    if (QUrl(url).isValid())
        QCOMPARE(ResourcePath::of(QUrl(url)), path);
}

QTEST_GUILESS_MAIN(TestResourcePath)
#include "tst_resourcepath.moc"
