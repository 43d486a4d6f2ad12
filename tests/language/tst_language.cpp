#include "app/Language.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// The two built-in text tables: the same keys in both, every interface text exactly as the
// screens expect it, and long texts of the form and length their screens have room for.
class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    // Tables
    void tablesHaveTheSameKeys();
    void interfaceTexts_data();
    void interfaceTexts();
    void infoText_data();
    void infoText();
    void visitorCentreIsNamedConsistently_data();
    void visitorCentreIsNamedConsistently();
    void uploadInfo_data();
    void uploadInfo();
    void longTextLengths_data();
    void longTextLengths();
    void facebookTextsHoldTheNameOnce_data();
    void facebookTextsHoldTheNameOnce();
    void distancesAndTimes_data();
    void distancesAndTimes();
    void textsAreClean_data();
    void textsAreClean();
    void tablesAreCopies();

private:
    static QVariantMap table(const QString &language);
};

namespace {
const QStringList INTERFACE_KEYS = {
    "homeMapLabel", "noimagemessage", "waitingforlocation", "homeToursLabel", "homeGalleryLabel",
    "homeMapDescription", "homeToursDescription", "homeGalleryDescription", "pictureDeleteMsg", "infoLabel",
    "completeLabel", "mapLabel", "tourLabel", "homeLabel", "infoText", "pictureLabel", "picsLabel", "cameraLabel",
    "saveLabel", "closeLabel", "takePictureLabel", "uploadLabel", "viewComment", "deleteLabel", "continueLabel",
    "doneLabel", "cancelLabel", "okLabel", "backLabel", "retakeLabel", "commentLabel", "uploadToLabel",
    "shareItLabel", "shareToLabel", "postToLabel", "readMoreLabel", "statusMessage", "ofLabel", "successLabel",
    "successMessage", "failLabel", "failMessage", "siteEnterMessage", "uploadInfo", "uploadingStatus",
    "pictureUploaded", "pictureUploadedError"};

const QStringList TOUR_KEY_KINDS = {"Title", "Description", "CompleteMessage", "FacebookMessage", "Distance", "Time"};

// The site ids in the order of the site list.
const QStringList SITE_IDS = {"9",  "11", "50", "51", "52", "53", "54", "55", "2",  "3",  "4",  "60",
                              "61", "62", "70", "71", "73", "74", "75", "76", "77", "5",  "6",  "15",
                              "16", "17", "25", "26", "27", "28", "80", "8",  "33", "46"};

QStringList expectedKeys()
{
    QStringList keys = INTERFACE_KEYS;
    for (int n = 1; n <= 4; ++n)
        for (const QString &kind : TOUR_KEY_KINDS)
            keys << QStringLiteral("tour%1%2").arg(n).arg(kind);
    for (const QString &id : SITE_IDS)
        keys << "title" + id << "subhead" + id << "description" + id;
    return keys;
}

QStringList paragraphs(const QString &text)
{
    return text.split(QStringLiteral("\n\n"));
}
} // namespace

QVariantMap TestLanguage::table(const QString &language)
{
    const Language tables;
    return language == QLatin1String("english") ? tables.english() : tables.swedish();
}

void TestLanguage::tablesHaveTheSameKeys()
{
    const QStringList expected = expectedKeys();
    QCOMPARE(expected.size(), 173);
    QCOMPARE(QSet<QString>(expected.begin(), expected.end()).size(), 173);
    for (const QString &language : {QStringLiteral("english"), QStringLiteral("swedish")}) {
        const QStringList keys = table(language).keys();
        const QSet<QString> have(keys.begin(), keys.end());
        const QSet<QString> want(expected.begin(), expected.end());
        QVERIFY2(have == want,
                 qPrintable(language + ": missing " + QStringList((want - have).values()).join(' ') + "; extra "
                            + QStringList((have - want).values()).join(' ')));
        // The tours' rows name subtitle keys that the tables deliberately lack.
        for (int n = 1; n <= 4; ++n)
            QVERIFY(!have.contains(QStringLiteral("tour%1SubTitle").arg(n)));
    }
}

void TestLanguage::interfaceTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("swedish");
    const auto row = [](const char *key, const char *english, const char *swedish) {
        QTest::newRow(key) << QString::fromUtf8(key) << QString::fromUtf8(english) << QString::fromUtf8(swedish);
    };
    row("homeMapLabel", "Map", "Kartan");
    row("homeMapDescription", "When you want to walk freely", "När du vill vandra fritt");
    row("homeToursLabel", "Trails", "Turer");
    row("homeToursDescription", "When you want a little more help", "När du vill ha mer hjälp");
    row("homeGalleryLabel", "Gallery", "Galleri");
    row("homeGalleryDescription", "Look at images taken in the park", "Se bilder tagna i parken");
    row("infoLabel", "i", "i");
    row("noimagemessage", "There are no images to display", "Det finns inga bilder att visa");
    row("waitingforlocation", "Waiting for Location...", "Väntar på plats...");
    row("pictureDeleteMsg", "Are you sure you want to delete this picture?", "Är du säker på att du vill slänga bilden?");
    row("completeLabel", "Complete", "Avklarad");
    row("homeLabel", "Home", "Hem");
    row("mapLabel", "Map", "Karta");
    row("cameraLabel", "Camera", "Kamera");
    row("tourLabel", "Tours", "Turer");
    row("picsLabel", "Pics", "Bilder");
    row("saveLabel", "Save", "Spara");
    row("closeLabel", "Close", "Stäng");
    row("uploadLabel", "Upload", "Ladda upp");
    row("viewComment", "Comment", "Kommentar");
    row("continueLabel", "Continue", "Fortsätt");
    row("cancelLabel", "Cancel", "Avbryt");
    row("okLabel", "Ok", "Ok");
    row("backLabel", "Back", "Tillbaka");
    row("shareToLabel", "Share to facebook?", "Dela på Facebook");
    row("readMoreLabel", "Read more", "Läs mer");
    row("siteEnterMessage", "", "");
    row("ofLabel", "of", "av");
    row("successLabel", "Success", "Avklarad");
    row("successMessage", "Post confirm", "Inlägget lyckades");
    row("failLabel", "Fail", "Misslyckat");
    row("failMessage", "Something went wrong.", "Något gick fel");
    row("uploadingStatus", "Uploading Picture", "Uppladdning Bild");
    row("pictureUploaded", "Yes! Your picture has been uploaded.", "Ja! Din bild laddades upp");
    row("statusMessage", "You've managed to complete the [x] of [y] locations.",
        "Du har lyckats klara av [x] av [y] platser.");
    // Labels that no screen shows today, kept for the screens that may.
    row("pictureLabel", "Pictures", "Bilder");
    row("takePictureLabel", "Take Picture", "Ta Bild");
    row("deleteLabel", "Delete", "Ta bort");
    row("doneLabel", "Done", "Klar");
    row("retakeLabel", "Retake", "Ta om");
    row("commentLabel", "Comment your picture", "Kommentar");
    row("shareItLabel", "Share it", "Dela med dig");
    row("postToLabel", "Post to profile", "Posta");
}

void TestLanguage::interfaceTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, english);
    QFETCH(QString, swedish);
    const QVariant en = table("english").value(key);
    const QVariant sv = table("swedish").value(key);
    // A text, not a number or a list that happens to print the same.
    QCOMPARE(en.typeId(), QMetaType::QString);
    QCOMPARE(sv.typeId(), QMetaType::QString);
    QCOMPARE(en.toString(), english);
    QCOMPARE(sv.toString(), swedish);
}

void TestLanguage::infoText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("fixed"); // entries 0, 1, 3 and 5
    QTest::newRow("english") << "english"
                             << QStringList{"Welcome and info", "Welcome to Lindmora!",
                                            "Mobile phone coverage and internet connection", "Site symbol description"};
    QTest::newRow("swedish") << "swedish"
                             << QStringList{"Välkommen och info", "Välkommen till Lindmora!",
                                            "Mobiltäckning och Internetuppkoppling", "Platssymbolbeskrivning"};
}

void TestLanguage::infoText()
{
    QFETCH(QString, language);
    QFETCH(QStringList, fixed);
    const QVariant value = table(language).value("infoText");
    QCOMPARE(value.typeId(), QMetaType::QVariantList);
    const QVariantList info = value.toList();
    QCOMPARE(info.size(), 7);
    for (const QVariant &entry : info)
        QCOMPARE(entry.typeId(), QMetaType::QString);
    QCOMPARE(info.at(0).toString(), fixed.at(0));
    QCOMPARE(info.at(1).toString(), fixed.at(1));
    QCOMPARE(info.at(3).toString(), fixed.at(2));
    QCOMPARE(info.at(5).toString(), fixed.at(3));
    // The three paragraphs are real text, not headings.
    for (int i : {2, 4, 6})
        QVERIFY2(info.at(i).toString().size() >= 150, qPrintable(QString::number(i)));
}

void TestLanguage::visitorCentreIsNamedConsistently_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("uploadToPrefix");
    QTest::addColumn<QString>("errorPrefix");
    QTest::newRow("english") << "english" << "Upload to "
                             << QString::fromUtf8("Oh dear! The internet connection is too poor, so you can’t upload "
                                                  "your picture at the moment.");
    QTest::newRow("swedish") << "swedish" << "Ladda upp till "
                             << QString::fromUtf8("Aj då! Internetuppkoppling är för dålig, så du kan inte ladda upp "
                                                  "dina bilder just nu.");
}

// The upload screen sends the visitor to the visitor centre: the label and the failure
// message must name the same place, and the terms and the info page must speak of it too.
void TestLanguage::visitorCentreIsNamedConsistently()
{
    QFETCH(QString, language);
    QFETCH(QString, uploadToPrefix);
    QFETCH(QString, errorPrefix);
    const QVariantMap t = table(language);
    const QString uploadTo = t.value("uploadToLabel").toString();
    QVERIFY(uploadTo.startsWith(uploadToPrefix));
    const QString centre = uploadTo.mid(uploadToPrefix.size());
    QVERIFY2(centre.size() >= 5, qPrintable(uploadTo));

    const QString error = t.value("pictureUploadedError").toString();
    QVERIFY(error.startsWith(errorPrefix));
    QVERIFY(error.size() > errorPrefix.size() + 20);
    QVERIFY2(error.contains(centre, Qt::CaseInsensitive), qPrintable(error));
    QVERIFY(t.value("infoText").toList().at(4).toString().contains(centre, Qt::CaseInsensitive));
}

void TestLanguage::uploadInfo_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("english") << "english";
    QTest::newRow("swedish") << "swedish";
}

void TestLanguage::uploadInfo()
{
    QFETCH(QString, language);
    const QString terms = table(language).value("uploadInfo").toString();
    QVERIFY2(terms.size() >= 450 && terms.size() <= 550, qPrintable(QString::number(terms.size())));
    const QStringList parts = paragraphs(terms);
    QCOMPARE(parts.size(), 4);
    for (const QString &part : parts)
        QVERIFY(!part.trimmed().isEmpty() && part == part.trimmed());
}

void TestLanguage::longTextLengths_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("paragraphs"); // at least two, split by an empty line
    for (const char *language : {"english", "swedish"}) {
        const auto row = [&](const QString &key, int lo, int hi, bool split) {
            QTest::addRow("%s %s", language, qPrintable(key)) << key << lo << hi << split;
        };
        for (int n = 1; n <= 4; ++n) {
            row(QStringLiteral("tour%1Title").arg(n), 8, 26, false);
            row(QStringLiteral("tour%1Description").arg(n), 100, 160, false);
            row(QStringLiteral("tour%1CompleteMessage").arg(n), 90, 210, false);
            row(QStringLiteral("tour%1FacebookMessage").arg(n), 40, 400, false);
        }
        for (const QString &id : SITE_IDS) {
            row("title" + id, 5, 50, false);
            row("subhead" + id, 12, 142, false);
            row("description" + id, 400, 900, true);
        }
    }
}

void TestLanguage::longTextLengths()
{
    QFETCH(QString, key);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, paragraphs);
    const QString language = QString::fromLatin1(QTest::currentDataTag()).section(' ', 0, 0);
    const QVariant value = table(language).value(key);
    QCOMPARE(value.typeId(), QMetaType::QString);
    const QString text = value.toString();
    QVERIFY2(text.size() >= minimum && text.size() <= maximum, qPrintable(QString::number(text.size())));
    if (paragraphs)
        QVERIFY2(::paragraphs(text).size() >= 2, "no paragraph break");
    else
        QVERIFY2(!text.contains('\n'), "a one-line text holds a line break");
}

void TestLanguage::facebookTextsHoldTheNameOnce_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("tour");
    for (const char *language : {"english", "swedish"})
        for (int n = 1; n <= 4; ++n)
            QTest::addRow("%s tour %d", language, n) << QString::fromLatin1(language) << n;
}

void TestLanguage::facebookTextsHoldTheNameOnce()
{
    QFETCH(QString, language);
    QFETCH(int, tour);
    const QString text = table(language).value(QStringLiteral("tour%1FacebookMessage").arg(tour)).toString();
    QCOMPARE(text.count(QStringLiteral("[YOUR NAME]")), 1);
    // A half-typed placeholder would survive the replacement and show on the wall.
    QCOMPARE(text.count('['), 1);
    QCOMPARE(text.count(']'), 1);
}

void TestLanguage::distancesAndTimes_data()
{
    QTest::addColumn<int>("tour");
    for (int n = 1; n <= 4; ++n)
        QTest::addRow("tour %d", n) << n;
}

// The English and the Swedish form must say the same length and time, each in its own way of
// writing numbers.
void TestLanguage::distancesAndTimes()
{
    QFETCH(int, tour);
    const QVariantMap en = table("english");
    const QVariantMap sv = table("swedish");
    const QString enDistance = en.value(QStringLiteral("tour%1Distance").arg(tour)).toString();
    const QString svDistance = sv.value(QStringLiteral("tour%1Distance").arg(tour)).toString();
    if (tour == 2) {
        QCOMPARE(enDistance, QString());
        QCOMPARE(svDistance, QString());
    } else {
        static const QRegularExpression enKm(QStringLiteral("^([1-9]\\d*|0)(\\.\\d)? km$"));
        static const QRegularExpression svKm(QStringLiteral("^([1-9]\\d*|0)(,\\d)? km$"));
        QVERIFY2(enKm.match(enDistance).hasMatch(), qPrintable(enDistance));
        QVERIFY2(svKm.match(svDistance).hasMatch(), qPrintable(svDistance));
        QCOMPARE(QString(svDistance).replace(',', '.'), enDistance);
    }

    const QString enTime = en.value(QStringLiteral("tour%1Time").arg(tour)).toString();
    const QString svTime = sv.value(QStringLiteral("tour%1Time").arg(tour)).toString();
    static const QRegularExpression enForm(QStringLiteral("^(?:(\\d+) min|(\\d+(?:\\.5)?) hr)$"));
    static const QRegularExpression svForm(QStringLiteral("^(?:(\\d+) min|(1) timme|(\\d+(?:,5)?) timmar)$"));
    const QRegularExpressionMatch e = enForm.match(enTime);
    const QRegularExpressionMatch s = svForm.match(svTime);
    QVERIFY2(e.hasMatch(), qPrintable(enTime));
    QVERIFY2(s.hasMatch(), qPrintable(svTime));
    const auto minutes = [](const QRegularExpressionMatch &m) {
        if (!m.captured(1).isEmpty())
            return m.captured(1).toDouble();
        for (int i = 2; i <= m.lastCapturedIndex(); ++i)
            if (!m.captured(i).isEmpty())
                return QString(m.captured(i)).replace(',', '.').toDouble() * 60;
        return -1.0;
    };
    QCOMPARE(minutes(s), minutes(e));
    QVERIFY(minutes(e) > 0);
}

void TestLanguage::textsAreClean_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("english") << "english";
    QTest::newRow("swedish") << "swedish";
}

// What a hand-edited table file tends to get wrong: stray spaces, Windows line ends, three
// line breaks where two were meant, left-over drafting marks, and one text pasted twice.
void TestLanguage::textsAreClean()
{
    QFETCH(QString, language);
    const QVariantMap t = table(language);
    static const QRegularExpression draft(QStringLiteral("lorem|ipsum|TODO|FIXME|XXX|TBD|\\?\\?"),
                                          QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> seen;
    for (auto it = t.cbegin(); it != t.cend(); ++it) {
        const QStringList values = it.key() == QLatin1String("infoText") ? it.value().toStringList()
                                                                          : QStringList{it.value().toString()};
        for (const QString &text : values) {
            QVERIFY2(text == text.trimmed(), qPrintable(it.key()));
            QVERIFY2(!text.contains('\r') && !text.contains('\t') && !text.contains("\n\n\n"), qPrintable(it.key()));
            QVERIFY2(!text.contains("  "), qPrintable(it.key()));
            QVERIFY2(!draft.match(text).hasMatch(), qPrintable(it.key()));
            if (text.size() >= 60) {
                QVERIFY2(!seen.contains(text), qPrintable(it.key() + " repeats " + seen.value(text)));
                seen.insert(text, it.key());
            }
        }
    }
    // Each paragraph of a site text is its own.
    QSet<QString> sitePara;
    for (const QString &id : SITE_IDS)
        for (const QString &p : paragraphs(t.value("description" + id).toString())) {
            QVERIFY2(!sitePara.contains(p), qPrintable("description" + id));
            sitePara.insert(p);
        }
}

void TestLanguage::tablesAreCopies()
{
    QVariantMap first = table("english");
    first.insert("homeToursLabel", "changed");
    QCOMPARE(table("english").value("homeToursLabel").toString(), QStringLiteral("Trails"));
    QCOMPARE(Language::languageLabel, QString::fromUtf8("Välj språk / Choose Language"));
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
