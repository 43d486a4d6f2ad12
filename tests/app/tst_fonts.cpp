#include "app/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

// The app's texts in its own faces only: whatever family a text asks for, the face drawn is the
// embedded one, and the system's fonts are not read at all.
class TestFonts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void onlyTheEmbeddedFacesAreKnown();
    void everyRequestGetsTheEmbeddedFace_data();
    void everyRequestGetsTheEmbeddedFace();

private:
    QString m_family;
};

void TestFonts::initTestCase()
{
    // Before the first font is used, as main() does.
    Fonts::useOwnFacesOnly();
    m_family = Fonts::install();
    QVERIFY(!m_family.isEmpty());
}

void TestFonts::onlyTheEmbeddedFacesAreKnown()
{
    // The machine has system faces (DejaVu at least); none of them is listed, only the embedded
    // family under its names and the generic names Qt itself always lists.
    const QStringList generic = {QStringLiteral("Monospace"), QStringLiteral("Sans Serif"), QStringLiteral("Serif")};
    QStringList others;
    for (const QString &family : QFontDatabase::families())
        if (!family.startsWith(m_family) && !generic.contains(family))
            others << family;
    QVERIFY2(others.isEmpty(), qPrintable(others.join(QStringLiteral(", "))));
    QCOMPARE(QFontDatabase::styles(m_family).size(), 2); // medium and bold
}

void TestFonts::everyRequestGetsTheEmbeddedFace_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("bold");
    QTest::newRow("the screens' name") << Fonts::GOTHAM << int(QFont::Normal) << false;
    QTest::newRow("the screens' name, bold") << Fonts::GOTHAM << int(QFont::Bold) << true;
    QTest::newRow("the text areas' name") << Fonts::GOTHAM_CFF << int(QFont::Normal) << false;
    QTest::newRow("no family (the default face)") << QString() << int(QFont::Normal) << false;
    QTest::newRow("a generic family") << QStringLiteral("sans-serif") << int(QFont::Normal) << false;
    QTest::newRow("a system face by name") << QStringLiteral("DejaVu Sans") << int(QFont::Bold) << true;
}

void TestFonts::everyRequestGetsTheEmbeddedFace()
{
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFETCH(bool, bold);
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    font.setPixelSize(16);
    font.setWeight(QFont::Weight(weight));
    const QFontInfo info(font);
    QCOMPARE(info.family(), m_family);
    QCOMPARE(info.bold(), bold);
    // Real glyphs, Swedish letters included (an unknown face would draw empty boxes or nothing).
    QFontMetrics metrics(font);
    QVERIFY(metrics.inFont(QChar(0x00e5)) && metrics.inFont(QChar(0x00f6)) && metrics.horizontalAdvance(QStringLiteral("Välkommen")) > 0);
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
