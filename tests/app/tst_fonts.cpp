#include "app/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

#if __has_include(<fontconfig/fontconfig.h>)
#include <fontconfig/fontconfig.h>
#define HAS_FONTCONFIG 1
#endif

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
    void textsAreRenderedAsTheDesktopDefaults();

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

void TestFonts::textsAreRenderedAsTheDesktopDefaults()
{
#ifdef HAS_FONTCONFIG
    // Qt asks fontconfig how to draw a face; a configuration without rules answers full hinting,
    // which on a 1x screen draws every text narrower than the desktop's slight hinting does and
    // breaks lines elsewhere.
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(qPrintable(m_family)));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    int hintStyle = -1;
    FcBool antialias = FcFalse;
    int lcdFilter = -1;
    FcPatternGetInteger(pattern, FC_HINT_STYLE, 0, &hintStyle);
    FcPatternGetBool(pattern, FC_ANTIALIAS, 0, &antialias);
    FcPatternGetInteger(pattern, FC_LCD_FILTER, 0, &lcdFilter);
    FcPatternDestroy(pattern);
    QCOMPARE(hintStyle, int(FC_HINT_SLIGHT));
    QVERIFY(antialias);
    QCOMPARE(lcdFilter, int(FC_LCD_DEFAULT));
#else
    QSKIP("Qt takes no font rules from fontconfig here");
#endif
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
