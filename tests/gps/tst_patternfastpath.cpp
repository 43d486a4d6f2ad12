/*
 * Compares the coordinate scanner with the expressions it replaces. PatternDifferential runs on
 * hand-picked and on generated texts and returns a description of the first problem, or an empty
 * string when the two agree. A last test demands that the scanner really answers for ordinary map
 * texts, because agreement alone would also hold for a scanner that declined everything.
 */
#include "PatternDifferential.h"

#include "app/gps/CoordinateScanner.h"
#include "app/gps/NumberText.h"

#include <QtTest>

#include <random>

// The scanner stands in for the coordinate expressions on the hot path; wherever it
// answers, its answer must be the expression's.
class TestPatternFastPath : public QObject
{
    Q_OBJECT

private slots:
    void agreesOnTrickyTexts_data();
    void agreesOnTrickyTexts();
    void agreesOnGeneratedTexts();
    void takesTheFastRoadForMapTexts();
};

void TestPatternFastPath::agreesOnTrickyTexts_data()
{
    QTest::addColumn<QString>("text");
    // The list gathers near misses: too few decimals, four whole digits, doubled signs, a second
    // point, trailing characters. The long s U+017F and the Kelvin sign U+212A are there because
    // Unicode case folding makes them equal to s and k, which a plain ASCII comparison would miss.
    const char *texts[] = {
        "59.329323 18.068581", "-59.329323 -18.068581", "59.33  18.07", "59.33 18.07 ",
        "59.33 18.07x", "59.33 18.07 5", "59.33 18.07\n", "59.33 18.07&deg;", "1234.56 18.07",
        "59.33 1234.56", "59.3 18.07", "59.33 18.0", ".33 18.07", "59.33 -.07", "+59.33 +18.07",
        "59.33 +18.07", "-59.33 --18.07", "59.33\t18.07", "59.33,18.07", "N59.33 E18.07",
        "59.33 18.07N", "0.00 0.00", "000.000 000.000", "5.55.55 6.66", "59.33 18.07.12",
        "1e-7 18.07", "59.33 1e+21", "N 45 30 00", "45 30 00S", "45 30 00 S", "N45 30 00 W10 15 00",
        "45 30 00 S 10 15 00 W", "1 2 3456 7 8", "\u017f 45.12 10.25", "45.12 \u017f10.25",
        "K45.12 10.25", "\u212a 45 30 00", "-", "", " ", "12", "12.3", "12.34", "-12.34 ",
        "+12.34", "12.34.56", "1.23-4.56", "N 59\u00b0 19' 45\"", "0045 30 00", "9999.999",
    };
    for (const char *t : texts)
        QTest::newRow(t) << QString::fromUtf8(t);
}

void TestPatternFastPath::agreesOnTrickyTexts()
{
    QFETCH(QString, text);
    const QString problem = PatternDifferential::disagreement(text);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestPatternFastPath::agreesOnGeneratedTexts()
{
    std::mt19937_64 rng(20240501);
    // Digits, points, minus signs and blanks are repeated so that random picks often resemble
    // numbers.
    const QString alphabet = QStringLiteral("0123456789012345678900..--+   NSEWnsew\u017f\u00b0'\",;\r\n&\tx");
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    std::uniform_int_distribution<int> length(0, 30);
    // Reaches past 180 on purpose, so values outside the valid degrees are compared too.
    std::uniform_real_distribution<double> degrees(-200.0, 200.0);

    for (int i = 0; i < 30000; ++i) {
        QString text;
        if (i % 2 == 0) {
            // Map texts, then a few edits to them.
            text = NumberText::positionText(degrees(rng), degrees(rng));
            // Map texts are the even rounds. Those divisible by 6, a third of them, stay as they
            // are, and the others get one to three edits.
            const int edits = i % 6 == 0 ? 0 : int(rng() % 3) + 1;
            for (int e = 0; e < edits; ++e) {
                // The position may equal the length, which means appending. There is no character
                // to replace there, so the test below falls through to insert.
                const qsizetype pos = qsizetype(rng() % std::uint64_t(text.size() + 1));
                if (rng() % 2 == 0 && pos < text.size())
                    text[pos] = alphabet[pick(rng)];
                else
                    text.insert(pos, alphabet[pick(rng)]);
            }
        } else {
            const int n = length(rng);
            for (int k = 0; k < n; ++k)
                text += alphabet[pick(rng)];
        }
        // An empty answer means agreement. At the first problem the loop stops and prints the
        // text, which can then be added to the list of tricky ones.
        const QString problem = PatternDifferential::disagreement(text);
        if (!problem.isEmpty())
            QFAIL(qPrintable(problem + QStringLiteral(" on \"") + text + QLatin1Char('"')));
    }
}

void TestPatternFastPath::takesTheFastRoadForMapTexts()
{
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> lat(-89.9, 89.9);
    std::uniform_real_distribution<double> lon(-179.9, 179.9);
    for (int i = 0; i < 1000; ++i) {
        const QString text = NumberText::positionText(lat(rng), lon(rng));
        CoordinateScanner::PlainPair plain;
        // A false answer would still be correct, as the expression takes over, but it would mean
        // that the quick path is lost for the texts it exists for.
        QVERIFY2(CoordinateScanner::plainDecimalPair(text, plain), qPrintable(text));
    }
}

QTEST_APPLESS_MAIN(TestPatternFastPath)
#include "tst_patternfastpath.moc"
