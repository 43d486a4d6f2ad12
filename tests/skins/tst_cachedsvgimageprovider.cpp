/*
 * Draws SVG files once straight from the resources and twice through the caching provider, and
 * requires the window grabs to be equal. The provider's address rewriting and its answer for a
 * missing file are checked without a window. initTestCase() sends the cache to a temporary
 * directory and installs the provider on the one engine that grab() uses, so it has to come before
 * any drawing.
 */
#include "app/skins/CachedSvgImageProvider.h"
#include "lib/util/PictureCache.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

// A list row's SVG through the provider must look exactly as an Image of the file itself.
class TestCachedSvgImageProvider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void urlFor_data();
    void urlFor();
    void drawsAsTheFileItself_data();
    void drawsAsTheFileItself();
    void missingFileIsNoPicture();

private:
    QImage grab(const QUrl &source, const QSize &itemSize, bool keepAspect);

    // Declared before the engine and so destroyed after it: the engine and the provider it owns
    // are gone before the directory is removed.
    QTemporaryDir m_cache;
    QQmlEngine m_engine;
};

void TestCachedSvgImageProvider::initTestCase()
{
    QVERIFY(m_cache.isValid());
    // Set before any picture is requested, so that nothing is read from or written to a cache
    // outside this test.
    PictureCache::setDirectory(m_cache.path());
    CachedSvgImageProvider::install(&m_engine);
    CachedSvgImageProvider::install(&m_engine); // a second install keeps the first
    QVERIFY(m_engine.imageProvider(QLatin1String(CachedSvgImageProvider::NAME)));
}

void TestCachedSvgImageProvider::urlFor_data()
{
    QTest::addColumn<QUrl>("source");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("built-in svg") << QUrl("qrc:/assets/images/ui/bird.svg") << QUrl("image://svg/assets/images/ui/bird.svg");
    QTest::newRow("upper-case suffix") << QUrl("qrc:/a/B.SVG") << QUrl("image://svg/a/B.SVG");
    QTest::newRow("png stays") << QUrl("qrc:/assets/x.png") << QUrl("qrc:/assets/x.png");
    QTest::newRow("file svg stays") << QUrl("file:///tmp/x.svg") << QUrl("file:///tmp/x.svg");
    QTest::newRow("empty stays") << QUrl() << QUrl();
}

void TestCachedSvgImageProvider::urlFor()
{
    QFETCH(QUrl, source);
    QFETCH(QUrl, expected);
    QCOMPARE(CachedSvgImageProvider::urlFor(source), expected);
}

// Answers a null image when the scene cannot be built or the picture never becomes ready, and
// leaves the check to the caller.
QImage TestCachedSvgImageProvider::grab(const QUrl &source, const QSize &itemSize, bool keepAspect)
{
    // As RowPicture shows a picture: stretched into its place, sourceSize the place's size; or as
    // the start-up logo: its aspect kept, sourceSize only a width, the height its own.
    QQmlComponent component(&m_engine);
    component.setData(QByteArrayLiteral("import QtQuick\n"
                                        "Rectangle { color: \"white\"; width: 200; height: 200\n"
                                        "  property alias source: picture.source\n"
                                        "  property size place\n"
                                        "  property bool keepAspect\n"
                                        "  Image { id: picture; x: 3; y: 5\n"
                                        "          width: keepAspect ? implicitWidth : place.width\n"
                                        "          height: keepAspect ? implicitHeight : place.height\n"
                                        "          fillMode: keepAspect ? Image.PreserveAspectFit : Image.Stretch\n"
                                        "          sourceSize.width: place.width\n"
                                        "          sourceSize.height: keepAspect ? 0 : place.height } }"),
                      QUrl());
    // The values are given at creation, before the bindings settle, so the picture is requested at
    // its final size rather than first at an empty one.
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{"place", itemSize}, {"keepAspect", keepAspect}, {"source", source}}));
    auto *item = qobject_cast<QQuickItem *>(root.get());
    if (!item) {
        qWarning() << component.errors();
        return {};
    }
    QQuickWindow window;
    window.resize(200, 200);
    // This makes the item visible in the window but gives the window no ownership. The window is
    // declared after the root and so goes first, while the item still exists.
    item->setParentItem(window.contentItem());
    window.show();
    auto *picture = item->childItems().first();
    // A picture that fails to load never reaches this status, so it costs the full five seconds
    // and then ends in the null image.
    if (!QTest::qWaitFor([picture] { return picture->property("status").toInt() == 1; }, 5000)) // Image.Ready
        return {};
    return window.grabWindow();
}

void TestCachedSvgImageProvider::drawsAsTheFileItself_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("place");
    QTest::addColumn<bool>("keepAspect");
    QTest::newRow("square icon, smaller") << "assets/images/toolbar/home_icon_menu.svg" << QSize(29, 29) << false;
    QTest::newRow("wide, place taller than its aspect") << "assets/images/ui/logo.svg" << QSize(100, 60) << false;
    QTest::newRow("tall, place wider than its aspect") << "assets/images/ui/award.svg" << QSize(90, 40) << false;
    QTest::newRow("larger than its own size") << "assets/images/ui/bird.svg" << QSize(170, 141) << false;
    // The height of 0 leaves sourceSize without one, so the height follows from the width of 157
    // and the file's own proportions.
    QTest::newRow("logo, width only, aspect kept") << "assets/images/ui/velto_logo.svg" << QSize(157, 0) << true;
}

void TestCachedSvgImageProvider::drawsAsTheFileItself()
{
    QFETCH(QString, file);
    QFETCH(QSize, place);
    QFETCH(bool, keepAspect);
    const QImage direct = grab(QUrl(QStringLiteral("qrc:/") + file), place, keepAspect);
    // Without this check a file that cannot be drawn would give null images on all sides, and
    // those compare as equal.
    QVERIFY(!direct.isNull());
    const QUrl cached = CachedSvgImageProvider::urlFor(QUrl(QStringLiteral("qrc:/") + file));
    // Rendered the first time, read back from the disk the second (a fresh engine each time
    // would be the same: the provider keeps nothing in memory).
    const QImage first = grab(cached, place, keepAspect);
    QVERIFY(!QDir(m_cache.path()).isEmpty());
    m_engine.clearComponentCache();
    m_engine.trimComponentCache();
    const QImage second = grab(cached, place, keepAspect);
    QCOMPARE(first, direct);
    // Compared with the direct drawing as well, so a loss in writing to the disk or reading back
    // shows here even if the first rendering was right.
    QCOMPARE(second, direct);
}

// Calls the provider directly, with no engine. The size starts at -1 × -1, so finding 0 × 0
// afterwards shows that the provider reported it and did not leave the variable alone.
void TestCachedSvgImageProvider::missingFileIsNoPicture()
{
    QSize size(-1, -1);
    CachedSvgImageProvider provider;
    QVERIFY(provider.requestImage(QStringLiteral("assets/nowhere.svg"), &size, QSize(20, 20)).isNull());
    QCOMPARE(size, QSize(0, 0));
}

QTEST_MAIN(TestCachedSvgImageProvider)
#include "tst_cachedsvgimageprovider.moc"
