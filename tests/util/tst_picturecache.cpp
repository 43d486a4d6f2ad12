#include "lib/util/PictureCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The picture cache on disk: a stored picture comes back without rendering, and anything wrong
// with an entry, or a changed file, means one more render and a good entry again.
class TestPictureCache : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondAskReadsTheEntry();
    void damagedEntryIsRenderedAgain_data();
    void damagedEntryIsRenderedAgain();
    void changedFileOrSizeIsANewEntry();
    void unwritableDirectoryStillRenders();

private:
    QImage ask(const QSize &pixels);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
    int m_renders = 0;
    bool m_kept = false;
};

namespace {
// A picture whose every pixel differs, so a torn or shifted read shows.
QImage pattern(const QSize &pixels, int seed)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            image.setPixel(x, y, qPremultiply(qRgba((x * 7 + seed) & 0xff, (y * 5) & 0xff, (x + y + seed) & 0xff, 128 + (x & 0x7f))));
    return image;
}
} // namespace

void TestPictureCache::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    PictureCache::setDirectory(m_dir->filePath(QStringLiteral("cache")));
    m_file = m_dir->filePath(QStringLiteral("picture.svg"));
    QFile f(m_file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
    m_renders = 0;
}

void TestPictureCache::cleanup()
{
    PictureCache::setDirectory({});
}

QImage TestPictureCache::ask(const QSize &pixels)
{
    return PictureCache::picture(m_file, pixels, [&] {
        ++m_renders;
        return pattern(pixels, 3);
    }, &m_kept);
}

void TestPictureCache::secondAskReadsTheEntry()
{
    const QSize pixels(37, 21); // rows of an odd length
    QCOMPARE(ask(pixels), pattern(pixels, 3));
    QCOMPARE(m_renders, 1);
    QVERIFY(m_kept);
    QVERIFY(QFile::exists(PictureCache::entryPath(m_file, pixels)));
    QCOMPARE(ask(pixels), pattern(pixels, 3));
    QCOMPARE(m_renders, 1);
    QVERIFY(m_kept);
}

void TestPictureCache::damagedEntryIsRenderedAgain_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut short") << "truncate";
    QTest::newRow("one pixel byte flipped") << "flip";
    QTest::newRow("a foreign header") << "magic";
    QTest::newRow("empty") << "empty";
    QTest::newRow("longer than its pixels") << "append";
}

void TestPictureCache::damagedEntryIsRenderedAgain()
{
    QFETCH(QString, damage);
    const QSize pixels(16, 9);
    ask(pixels);
    const QString entry = PictureCache::entryPath(m_file, pixels);
    QFile f(entry);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    if (damage == QLatin1String("truncate"))
        bytes.chop(5);
    else if (damage == QLatin1String("flip"))
        bytes[bytes.size() - 100] = char(bytes.at(bytes.size() - 100) ^ 0x10);
    else if (damage == QLatin1String("magic"))
        bytes[0] = 'X';
    else if (damage == QLatin1String("empty"))
        bytes.clear();
    else
        bytes.append("more");
    QVERIFY(f.resize(0));
    QVERIFY(f.seek(0));
    f.write(bytes);
    f.close();

    QCOMPARE(ask(pixels), pattern(pixels, 3));
    QCOMPARE(m_renders, 2);
    // Replaced by a good one.
    QCOMPARE(ask(pixels), pattern(pixels, 3));
    QCOMPARE(m_renders, 2);
}

void TestPictureCache::changedFileOrSizeIsANewEntry()
{
    ask(QSize(8, 8));
    ask(QSize(9, 8));
    QCOMPARE(m_renders, 2);
    QVERIFY(PictureCache::entryPath(m_file, QSize(8, 8)) != PictureCache::entryPath(m_file, QSize(9, 8)));

    const QString before = PictureCache::entryPath(m_file, QSize(8, 8));
    QFile f(m_file);
    QVERIFY(f.open(QIODevice::Append));
    f.write("<!-- a new version -->");
    f.close();
    QVERIFY(PictureCache::entryPath(m_file, QSize(8, 8)) != before);
    ask(QSize(8, 8));
    QCOMPARE(m_renders, 3);
}

void TestPictureCache::unwritableDirectoryStillRenders()
{
    // The cache directory's place is taken by a file: nothing can be stored, every ask renders.
    const QString blocked = m_dir->filePath(QStringLiteral("blocked"));
    QFile block(blocked);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    PictureCache::setDirectory(blocked + QStringLiteral("/cache"));
    QCOMPARE(ask(QSize(5, 5)), pattern(QSize(5, 5), 3));
    QVERIFY(!m_kept); // the caller keeps its own copy then
    QCOMPARE(ask(QSize(5, 5)), pattern(QSize(5, 5), 3));
    QCOMPARE(m_renders, 2);
    // A file that cannot be read has no entry at all.
    m_file = m_dir->filePath(QStringLiteral("missing.svg"));
    QVERIFY(PictureCache::entryPath(m_file, QSize(5, 5)).isEmpty());
    QCOMPARE(ask(QSize(5, 5)), pattern(QSize(5, 5), 3));
}

QTEST_GUILESS_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
