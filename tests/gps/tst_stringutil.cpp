/*
 * Runs a printf-like formatter, whose arguments arrive as a QVariantList, through a table of
 * cases, and checks a whitespace trimmer. Each row holds a format, its arguments and the exact
 * text expected, and sprintf() runs once for each row. The table covers rounding, missing
 * arguments, ignored flags and the repeated scan of replaced text.
 */
#include "app/gps/StringUtil.h"

#include <QtTest>

class TestStringUtil : public QObject
{
    Q_OBJECT

private slots:
    void sprintf_data();
    void sprintf();
    void sprintfWithoutAnyArgument();
    void trim();
};

void TestStringUtil::sprintf_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("result");

    QTest::newRow("minutes text") << "%s %d %02.3f " << QVariantList{"N", 45, 30.12345}
                                  << "N 45 30.123 ";
    // The 02 in "%02d" has no effect: 5 is written as "5", giving "N5" and not "N05".
    QTest::newRow("DMS text, flags ignored") << "%s%02d %s %s" << QVariantList{"N", 5, "15", "00"}
                                             << "N5 15 00";
    QTest::newRow("f writes the shortest text") << "%.3f" << QVariantList{2.5} << "2.5";
    // 0.25 is exact in binary, so this is a true tie; rounding half to even would give 0.2.
    QTest::newRow("f rounds half up") << "%.1f" << QVariantList{0.25} << "0.3";
    QTest::newRow("f without precision") << "%f" << QVariantList{1.125} << "1.125";
    QTest::newRow("f of a text") << "%.2f" << QVariantList{" 3.14159"} << "3.14";
    QTest::newRow("d truncates from the text") << "%d|%d" << QVariantList{2.7, -2.7} << "2|-2";
    QTest::newRow("d of a non-number is 0") << "%d" << QVariantList{"abc"} << "0";
    QTest::newRow("missing argument") << "%s-%d" << QVariantList{"a"} << "a-0";
    // The sign is dropped but the fraction stays, so -4.5 becomes 4.5.
    QTest::newRow("u") << "%u" << QVariantList{-4.5} << "4.5";
    QTest::newRow("radixes") << "%b %o %x %X" << QVariantList{5, 8, 255, 255} << "101 10 ff FF";
    QTest::newRow("negative radix") << "%x" << QVariantList{-26} << "-1a";
    QTest::newRow("c") << "%c%c" << QVariantList{72, "105"} << "Hi";
    QTest::newRow("c of a code past Unicode") << "[%c]" << QVariantList{0x110000} << "[]";
    QTest::newRow("percent") << "100%%" << QVariantList{} << "100%";
    // The scan starts again from the beginning: "%%" leaves "%", which takes the "d".
    QTest::newRow("%%d becomes a conversion") << "%%d" << QVariantList{7} << "7";
    // "%s" turns into "%d", which the next scan takes as a conversion for the 9.
    QTest::newRow("replacement expanded later") << "%s" << QVariantList{"%d", 9} << "9";
    QTest::newRow("quote pad flag") << "%'*5d" << QVariantList{3} << "3";
    QTest::newRow("text ahead of a percent that is no conversion")
        << "a%zb%d" << QVariantList{4} << "a%zb4";
    // The text from the line break on is dropped.
    QTest::newRow("single line") << "%s\ntail" << QVariantList{"x"} << "x";
    QTest::newRow("no conversion") << "plain" << QVariantList{1} << "plain";
}

void TestStringUtil::sprintf()
{
    QFETCH(QString, format);
    QFETCH(QVariantList, args);
    QTEST(StringUtil::sprintf(format, args), "result");
}

void TestStringUtil::sprintfWithoutAnyArgument()
{
    // Stricter than isEmpty(): an empty string that is not null would fail here.
    QVERIFY(StringUtil::sprintf().isNull());
}

void TestStringUtil::trim()
{
    QCOMPARE(StringUtil::trim(QStringLiteral(" \t N 45 \r\n")), QStringLiteral("N 45"));
}

QTEST_APPLESS_MAIN(TestStringUtil)
#include "tst_stringutil.moc"
