/*
 * Checks the built-in English and Swedish text tables as plain data, then sends the language
 * choice through the application facade and compares the resulting proxies, data.json and recorded
 * view change with those tables and the built-in content. The key lists below state the full set
 * of keys, and the table tests read the texts through table(). The command tests start from
 * sendSetLanguage() or setLanguage() and look up what was registered by proxy name. init() gives
 * each run its own storage folder and device context, and cleanup() takes them down. Saves land in
 * the background, so the file must be read through dataFile(), which waits for them.
 */
#include "FakeDeviceContext.h"
#include "NotificationRecorder.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/Content.h"
#include "app/Language.h"
#include "app/control/LanguageCommand.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/model/proxy/RewardsVo.h"
#include "app/model/proxy/SiteVisitedVo.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/proxy/ToursVo.h"
#include "app/model/vo/MapCoordinateInfoVo.h"
#include "lib/util/BackgroundFileWriter.h"
#include "lib/util/DataStorage.h"
#include "app/model/LanguageChoiceBody.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

// The two built-in text tables (the same keys in both, every interface text exactly as the
// screens expect it, long texts of the form and length their screens have room for) and the
// command that picks one and builds the model from the content with its texts.
class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so no row sees the files or proxies of the one before.
    void init();
    void cleanup();

    // Tables
    void tablesHaveTheSameKeys();
    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills the rows,
    // and the test then runs once for each row. Renaming one of the two breaks the pair.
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
    void siteKeysCoverTheContent();

    // The proxy
    void proxyBeforeAnyLanguage();
    void proxyLookups();

    // The command
    void languageSelectsTable_data();
    void languageSelectsTable();
    void firstDataFile_data();
    void firstDataFile();
    void writeFailureStillBuildsTheModel();
    void sitesCarryTheirTexts_data();
    void sitesCarryTheirTexts();
    void toursAndRewards_data();
    void toursAndRewards();
    void calibrationCornersByRowPosition();
    void persistedObjectAndPlaceholders();
    void homeScreenAskedForOnce();
    void settingAgainReplacesTheModel();
    void saveAfterFirstChoiceWritesAllKeys();
    void decimalTexts_data();
    void decimalTexts();

private:
    // Builds a new Language on each call, so a test may edit the returned map without touching
    // what the next call returns.
    static QVariantMap table(const QString &language);
    void sendSetLanguage(const QVariant &body);
    // Without the flag the choice is made in memory alone, which is enough for the tests that look
    // only at the model.
    void setLanguage(const QString &id, bool writeToFile = false);
    // data.json once the saves sent so far have landed.
    QString dataFile() const
    {
        // Saves are written in the background. Without this wait a test could read the old file,
        // or find none and wrongly conclude that nothing was written.
        BackgroundFileWriter::waitForIdle();
        return DataStorage::filePrivate() + QStringLiteral("/data.json");
    }
    // The caller names both the type and the registered name, and the two must belong together.
    // Asking for the base type Proxy works for each name when only the pointer or getData() is
    // wanted.
    template <class P> P *proxy(const QString &name) const
    {
        return ApplicationFacade::getInstance()->retrieveProxy<P>(name);
    }

    // Declared before m_app so that, with members destroyed in reverse order, the device context
    // goes before the folder is deleted, the same order that cleanup() follows.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<FakeDeviceContext> m_app;
};

namespace {
// 48 keys. Together with 4 tours of 6 keys (24) and 34 sites of 3 keys (102) they make the 174
// that tablesHaveTheSameKeys() starts its count from, so a key added here must be counted there
// too.
const QStringList INTERFACE_KEYS = {
    "homeMapLabel", "noimagemessage", "waitingforlocation", "homeToursLabel", "homeGalleryLabel",
    "homeMapDescription", "homeToursDescription", "homeGalleryDescription", "pictureDeleteMsg", "infoLabel",
    "completeLabel", "mapLabel", "tourLabel", "homeLabel", "infoText", "infoIconCaptions", "pictureLabel", "picsLabel", "cameraLabel",
    "saveLabel", "closeLabel", "takePictureLabel", "uploadLabel", "viewComment", "deleteLabel", "continueLabel",
    "doneLabel", "cancelLabel", "okLabel", "backLabel", "retakeLabel", "commentLabel", "uploadToLabel",
    "shareItLabel", "shareToLabel", "postToLabel", "readMoreLabel", "statusMessage", "ofLabel", "successLabel",
    "successMessage", "failLabel", "failMessage", "siteEnterMessage", "uploadInfo", "uploadingStatus",
    "pictureUploaded", "pictureUploadedError"};

// The endings of a tour's keys: with the tour number in front, "Title" becomes "tour1Title". A
// subtitle is left out on purpose, since the tables have none.
const QStringList TOUR_KEY_KINDS = {"Title", "Description", "CompleteMessage", "FacebookMessage", "Distance", "Time"};

// The site ids in the order of the site list.
const QStringList SITE_IDS = {"9",  "11", "50", "51", "52", "53", "54", "55", "2",  "3",  "4",  "60",
                              "61", "62", "70", "71", "73", "74", "75", "76", "77", "5",  "6",  "15",
                              "16", "17", "25", "26", "27", "28", "80", "8",  "33", "46"};

// The map's trail additions: the centre button's screen-reader name, the next-site bar's
// all-visited line and the table's number format.
const QStringList TRAIL_KEYS = {QStringLiteral("centreOnPositionLabel"), QStringLiteral("allSitesVisitedLabel"),
                                QStringLiteral("numberLocale"),
                                QStringLiteral("tourStopLabel"),
                                QStringLiteral("tourStopSpoken"),
                                QStringLiteral("nextSiteSpoken"),
                                QStringLiteral("oneMetreSpoken"),
                                QStringLiteral("metresSpoken"),
                                QStringLiteral("kilometresSpoken"),
                                QStringLiteral("directionNorth"),
                                QStringLiteral("directionNorthEast"),
                                QStringLiteral("directionEast"),
                                QStringLiteral("directionSouthEast"),
                                QStringLiteral("directionSouth"),
                                QStringLiteral("directionSouthWest"),
                                QStringLiteral("directionWest"),
                                QStringLiteral("directionNorthWest"),
                                QStringLiteral("tourProgressLabel"),
                                QStringLiteral("nolocationsource")};
// What the pictures and the saves tell when something could not be done.
const QStringList PICTURE_KEYS = {QStringLiteral("pictureNotAPictureMsg"), QStringLiteral("pictureSaveFullMsg"),
                                  QStringLiteral("pictureSaveFailedMsg"), QStringLiteral("pictureSavedMsg"),
                                  QStringLiteral("dataSaveFullMsg"), QStringLiteral("dataSaveFailedMsg")};

// Each way an upload can end, and the pictures that wait to be sent.
const QStringList UPLOAD_KEYS = {QStringLiteral("pictureRefusedTooLarge"), QStringLiteral("pictureRefusedNotJpeg"),
                                 QStringLiteral("pictureRefused"),         QStringLiteral("pictureUploadServerError"),
                                 QStringLiteral("pictureUnreadable"),      QStringLiteral("pictureSentToPark"),
                                 QStringLiteral("waitingPictureRefused"),  QStringLiteral("waitingToSend")};

// The site page's Listen control, the arrival setting and the Where am I card.
const QStringList SPEECH_AND_CARD_KEYS = {
    QStringLiteral("listenLabel"),
    QStringLiteral("pauseListeningLabel"),
    QStringLiteral("resumeListeningLabel"),
    QStringLiteral("readAloudOnArrivalLabel"),
    QStringLiteral("whereAmILabel"),
    QStringLiteral("whereAmIPositionLabel"),
    QStringLiteral("whereAmIGridLabel"),
    QStringLiteral("whereAmINorthing"),
    QStringLiteral("whereAmIEasting"),
    QStringLiteral("whereAmIAccuracy"),
    QStringLiteral("whereAmIAccuracyUnknown"),
    QStringLiteral("whereAmIAge"),
    QStringLiteral("whereAmIAgeUnknown"),
    QStringLiteral("whereAmIJustNow"),
    QStringLiteral("whereAmISeconds"),
    QStringLiteral("whereAmIMinutes"),
    QStringLiteral("whereAmIHours"),
    QStringLiteral("whereAmINearest"),
    QStringLiteral("whereAmINoFixMsg"),
    QStringLiteral("parkNameLabel"),
    QStringLiteral("call112Label"),
    QStringLiteral("call112NoDiallerMsg"),
    QStringLiteral("call112FailedMsg")};


// What a screen reader says where no text is shown, and the desktop file dialog's filter.
const QStringList SPOKEN_KEYS = {QStringLiteral("pictureNumberSpoken"), QStringLiteral("busyLabel"),
                                 QStringLiteral("allFilesLabel")};

// The whole key set, put together from the lists above. A new text needs its key in one of them,
// or the comparison with the tables reports it as extra.
QStringList expectedKeys()
{
    QStringList keys = INTERFACE_KEYS + TRAIL_KEYS + PICTURE_KEYS + UPLOAD_KEYS + SPEECH_AND_CARD_KEYS + SPOKEN_KEYS;
    // Tours are numbered from 1, so n = 2 and "Distance" give "tour2Distance".
    for (int n = 1; n <= 4; ++n)
        for (const QString &kind : TOUR_KEY_KINDS)
            keys << QStringLiteral("tour%1%2").arg(n).arg(kind);
    // The id is appended as text without padding: "9" gives title9, subhead9 and description9.
    for (const QString &id : SITE_IDS)
        keys << "title" + id << "subhead" + id << "description" + id;
    return keys;
}

// An empty line separates paragraphs. A text without one comes back as a single block, and a third
// line break in a row is left at the start of the following block, where uploadInfo() catches it.
QStringList paragraphs(const QString &text)
{
    return text.split(QStringLiteral("\n\n"));
}
} // namespace

// Anything but exactly "english" gives the Swedish table, so a misspelt language name in a data
// row would quietly test Swedish instead of failing.
QVariantMap TestLanguage::table(const QString &language)
{
    const Language tables;
    return language == QLatin1String("english") ? tables.english() : tables.swedish();
}

void TestLanguage::init()
{
    // The recorder's list outlives the single test, so it is emptied first, or the counts of view
    // changes would include those of earlier tests.
    NotificationRecorder::received().clear();
    m_root = std::make_unique<QTemporaryDir>();
    // When this fails the rest of init() is skipped and Qt Test does not run the test function, so
    // nothing is written to a folder that was never made.
    QVERIFY(m_root->isValid());
    // Storage is pointed at the temporary folder before the device context exists, and so before
    // any command can save. The later calls to filePrivate() then give a path that belongs to this
    // test.
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("Android 13"), m_root->path());
    DataStorage::init();
    m_app = std::make_unique<FakeDeviceContext>(QStringLiteral("android"));
    // Records the view change instead of driving a navigator that these tests do not have.
    NotificationRecorder::bind(ApplicationFacade::getInstance(), ApplicationNotification::CHANGE_VIEW);
}

void TestLanguage::cleanup()
{
    // The context goes first, while its storage folder still exists; resetting m_root deletes the
    // folder with all that the test saved in it.
    m_app.reset();
    m_root.reset();
}

void TestLanguage::sendSetLanguage(const QVariant &body)
{
    // Goes by way of the notification and not by calling the command, so the registration of the
    // command is tested along with its work.
    ApplicationFacade::getInstance()->sendNotification(ApplicationNotification::SET_LANGUAGE, body);
}

void TestLanguage::setLanguage(const QString &id, bool writeToFile)
{
    // The body has to be a LanguageChoiceBody wrapped in a QVariant. Tests that need the flag left
    // at its default build the body themselves and use sendSetLanguage().
    sendSetLanguage(QVariant::fromValue(LanguageChoiceBody{id, writeToFile}));
}

void TestLanguage::tablesHaveTheSameKeys()
{
    const QStringList expected = expectedKeys();
    // The 173 keys of the tables as first made, the information symbols' captions, the trail's,
    // the pictures' notices, the upload's, speech's and the Where am I card's, and the spoken names.
    const int count = 174 + TRAIL_KEYS.size() + PICTURE_KEYS.size() + UPLOAD_KEYS.size() + SPEECH_AND_CARD_KEYS.size()
        + SPOKEN_KEYS.size();
    // The list is compared first for its length and then as a set. The second check fails when one
    // key stands in two of the lists, which the first alone would count as right.
    QCOMPARE(expected.size(), count);
    QCOMPARE(QSet<QString>(expected.begin(), expected.end()).size(), count);
    for (const QString &language : {QStringLiteral("english"), QStringLiteral("swedish")}) {
        const QStringList keys = table(language).keys();
        const QSet<QString> have(keys.begin(), keys.end());
        const QSet<QString> want(expected.begin(), expected.end());
        // Equality of sets finds both a missing key and a surplus one, and the message names both
        // groups, so a misspelt key shows up once in each.
        QVERIFY2(have == want,
                 qPrintable(language + ": missing " + QStringList((want - have).values()).join(' ') + "; extra "
                            + QStringList((have - want).values()).join(' ')));
        // The tours' rows name subtitle keys that the tables deliberately lack.
        for (int n = 1; n <= 4; ++n)
            QVERIFY(!have.contains(QStringLiteral("tour%1SubTitle").arg(n)));
    }
}

// Pins the exact wording in both languages. A deliberate change to one of these texts has to be
// made here as well.
void TestLanguage::interfaceTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("swedish");
    // The key doubles as the row's name, so a failure names the text at once. The literals are
    // decoded as UTF-8 because the Swedish ones hold å, ä and ö.
    const auto row = [](const char *key, const char *english, const char *swedish) {
        QTest::newRow(key) << QString::fromUtf8(key) << QString::fromUtf8(english) << QString::fromUtf8(swedish);
    };
    // The Swedish home screen label is the definite "Kartan", while mapLabel further down is
    // "Karta". The two keys look alike in English but cannot be merged.
    row("homeMapLabel", "Map", "Kartan");
    row("homeMapDescription", "When you want to walk freely", "När du vill vandra fritt");
    row("homeToursLabel", "Trails", "Turer");
    row("homeToursDescription", "When you want a little more help", "När du vill ha mer hjälp");
    row("homeGalleryLabel", "Gallery", "Galleri");
    row("homeGalleryDescription", "Look at images taken in the park", "Se bilder tagna i parken");
    row("infoLabel", "i", "i");
    row("noimagemessage", "There are no images to display", "Det finns inga bilder att visa");
    row("waitingforlocation", "Waiting for Location...", "Väntar på plats...");
    row("nolocationsource", "No location service on this device: your position can't be shown.",
        "Ingen platstjänst på enheten: din position kan inte visas.");
    row("centreOnPositionLabel", "Centre on my position", "Centrera på min position");
    row("allSitesVisitedLabel", "All sites visited", "Alla platser besökta");
    // A locale name and not a text to show. It differs per table because the way of writing
    // numbers follows the language.
    row("numberLocale", "en_GB", "sv_SE");
    // The numbered place markers must stay in both languages, since the values are filled in by
    // number: with 3 and 8 this reads "3 of 8".
    row("tourStopLabel", "%1 of %2", "%1 av %2");
    row("tourStopSpoken", "stop %1 of %2", "plats %1 av %2");
    row("nextSiteSpoken", "Next site: %1, %2, %3", "Nästa plats: %1, %2, %3");
    row("oneMetreSpoken", "1 metre", "1 meter");
    row("metresSpoken", "%1 metres", "%1 meter");
    row("kilometresSpoken", "%1 kilometres", "%1 kilometer");
    // Two of the eight directions are pinned by wording. The other six are held only by the key
    // comparison and the general checks on each text.
    row("directionSouthWest", "south-west", "sydväst");
    row("directionNorth", "north", "norr");
    row("tourProgressLabel", "%1 of %2 visited", "%1 av %2 besökta");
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
    // Empty in both languages, yet the key must be there: the type check in interfaceTexts() fails
    // for a missing key, though its text would also compare as empty.
    row("siteEnterMessage", "", "");
    row("ofLabel", "of", "av");
    row("successLabel", "Success", "Avklarad");
    row("successMessage", "Post confirm", "Inlägget lyckades");
    row("failLabel", "Fail", "Misslyckat");
    row("failMessage", "Something went wrong.", "Något gick fel");
    row("uploadingStatus", "Uploading Picture", "Uppladdning Bild");
    row("pictureUploaded", "Yes! Your picture has been uploaded.", "Ja! Din bild laddades upp");
    // Uses the markers [x] and [y] in place of the numbered %1 and %2 of the other texts, so the
    // two kinds are not interchangeable.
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
    // value() gives an invalid QVariant for a missing key, whose type is not QString, so the type
    // checks below also catch a key that is absent.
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

// Four short entries are fixed word for word, and the long ones only by a least length, so the
// paragraphs can be reworded without touching the test.
void TestLanguage::infoText()
{
    QFETCH(QString, language);
    QFETCH(QStringList, fixed);
    const QVariant value = table(language).value("infoText");
    // The type is checked before toList(), which would turn a value of an unsuitable type into an
    // empty list and hide the real cause.
    QCOMPARE(value.typeId(), QMetaType::QVariantList);
    const QVariantList info = value.toList();
    // A failed comparison leaves the function, so the at() calls below are reached only when all
    // seven entries exist.
    QCOMPARE(info.size(), 7);
    for (const QVariant &entry : info)
        QCOMPARE(entry.typeId(), QMetaType::QString);
    QCOMPARE(info.at(0).toString(), fixed.at(0));
    QCOMPARE(info.at(1).toString(), fixed.at(1));
    // The expected list is packed: its items 0, 1, 2 and 3 stand for entries 0, 1, 3 and 5 of the
    // real list, with the long paragraphs in between.
    QCOMPARE(info.at(3).toString(), fixed.at(2));
    QCOMPARE(info.at(5).toString(), fixed.at(3));
    // The three paragraphs are real text, not headings.
    for (int i : {2, 4, 6})
        QVERIFY2(info.at(i).toString().size() >= 150, qPrintable(QString::number(i)));
}

// Gives only the words around the name of the place. The name itself is cut out of the table, so
// it can change without a change here.
void TestLanguage::visitorCentreIsNamedConsistently_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("uploadToPrefix");
    QTest::addColumn<QString>("errorPrefix");
    QTest::newRow("english") << "english" << "Upload to "
                             << QString::fromUtf8("Oh dear! The internet connection is too poor, so you can't upload "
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
    // What follows the prefix is the name, so the startsWith() check above has to hold first;
    // otherwise the cut would fall in the middle of some other wording.
    const QString centre = uploadTo.mid(uploadToPrefix.size());
    // An empty string is contained in each text, so without a least length a label with no name at
    // all would pass the comparisons below.
    QVERIFY2(centre.size() >= 5, qPrintable(uploadTo));

    const QString error = t.value("pictureUploadedError").toString();
    QVERIFY(error.startsWith(errorPrefix));
    // More than 20 characters must follow the fixed opening, which leaves room for a sentence that
    // tells the visitor where to go.
    QVERIFY(error.size() > errorPrefix.size() + 20);
    // Case is ignored because the same name may begin with a capital in the label and not in
    // running text.
    QVERIFY2(error.contains(centre, Qt::CaseInsensitive), qPrintable(error));
    // Entry 4 is the second of the long paragraphs, the one under the heading about phone coverage
    // and internet connection.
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
    // Both limits count as allowed, and the length is in UTF-16 units, not bytes, so å, ä and ö
    // are one each. The message gives the actual length.
    QVERIFY2(terms.size() >= 450 && terms.size() <= 550, qPrintable(QString::number(terms.size())));
    const QStringList blocks = paragraphs(terms);
    QCOMPARE(blocks.size(), 4);
    // Text that is equal to its trimmed form has no stray line break: "a", three line breaks and
    // "b" split into "a" and a second block that starts with a line break, which fails here.
    for (const QString &block : blocks)
        QVERIFY(!block.trimmed().isEmpty() && block == block.trimmed());
}

// Gives 236 rows: for each of the two languages 4 tours with 4 texts and 34 sites with 3. The
// limits are ranges and not exact lengths, so the wording may change as long as it still fits.
void TestLanguage::longTextLengths_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("paragraphs"); // at least two, split by an empty line
    for (const char *language : {"english", "swedish"}) {
        const auto row = [&](const QString &key, int lo, int hi, bool split) {
            // The language has no column of its own. It is the first word of the row's name, as in
            // "english title9", and longTextLengths() reads it back from there, so the order and
            // the space must stay.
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
    // Takes what stands before the first space, so "swedish tour1Title" gives "swedish".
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
    // Counts the whole placeholder, so a changed letter or a different case gives 0 and fails,
    // just as a second placeholder gives 2.
    QCOMPARE(text.count(QStringLiteral("[YOUR NAME]")), 1);
    // A half-typed placeholder would survive the replacement and show on the wall.
    QCOMPARE(text.count('['), 1);
    // Together with the check before it this leaves the placeholder's own pair as the only square
    // brackets in the text.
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
    // Tour 2 has no distance in either language. An empty and a null QString compare equal, so
    // this alone does not show that the key exists; tablesHaveTheSameKeys() does.
    if (tour == 2) {
        QCOMPARE(enDistance, QString());
        QCOMPARE(svDistance, QString());
    } else {
        // Allows "3 km", "0.5 km" and "2.5 km", but no leading zero as in "02 km" and no second
        // decimal as in "2.55 km". The Swedish pattern differs only in its comma.
        static const QRegularExpression enKm(QStringLiteral("^([1-9]\\d*|0)(\\.\\d)? km$"));
        static const QRegularExpression svKm(QStringLiteral("^([1-9]\\d*|0)(,\\d)? km$"));
        QVERIFY2(enKm.match(enDistance).hasMatch(), qPrintable(enDistance));
        QVERIFY2(svKm.match(svDistance).hasMatch(), qPrintable(svDistance));
        // The copy is needed because replace() changes the string it is called on. "2,5 km"
        // becomes "2.5 km" and must then match the English text character for character.
        QCOMPARE(QString(svDistance).replace(',', '.'), enDistance);
    }

    const QString enTime = en.value(QStringLiteral("tour%1Time").arg(tour)).toString();
    const QString svTime = sv.value(QStringLiteral("tour%1Time").arg(tour)).toString();
    // Group 1 holds minutes and group 2 hours, where half hours are the only fraction: "45 min",
    // "2 hr" and "1.5 hr" match, "1.25 hr" does not.
    static const QRegularExpression enForm(QStringLiteral("^(?:(\\d+) min|(\\d+(?:\\.5)?) hr)$"));
    // Swedish needs a third group because one hour is "1 timme" and other lengths take "timmar".
    // Minutes stay in group 1 as in the English pattern, which lets one function read both.
    static const QRegularExpression svForm(QStringLiteral("^(?:(\\d+) min|(1) timme|(\\d+(?:,5)?) timmar)$"));
    const QRegularExpressionMatch e = enForm.match(enTime);
    const QRegularExpressionMatch s = svForm.match(svTime);
    QVERIFY2(e.hasMatch(), qPrintable(enTime));
    QVERIFY2(s.hasMatch(), qPrintable(svTime));
    // Brings both languages to minutes: "45 min" gives 45, while "1.5 hr" and "1,5 timmar" both
    // give 1.5 * 60 = 90. This relies on group 1 being minutes and all later groups being hours.
    const auto minutes = [](const QRegularExpressionMatch &m) {
        if (!m.captured(1).isEmpty())
            return m.captured(1).toDouble();
        // A group that took no part in the match is captured as an empty string and passed over:
        // for "2 timmar" group 2 is empty and group 3 holds the 2.
        for (int i = 2; i <= m.lastCapturedIndex(); ++i)
            if (!m.captured(i).isEmpty())
                return QString(m.captured(i)).replace(',', '.').toDouble() * 60;
        // Reached only when no group holds text. The match is verified before the call, so one of
        // them does.
        return -1.0;
    };
    // Compares lengths of time and not wording, so "90 min" in one language and an hour and a half
    // in the other would count as equal.
    QCOMPARE(minutes(s), minutes(e));
    // Both patterns accept "0 min", and two zeros would agree with each other, so the zero is
    // ruled out here.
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
    // Matches anywhere in a text and in any case, also inside a longer word, so an ordinary word
    // that happens to contain one of these marks would fail too.
    static const QRegularExpression draft(QStringLiteral("lorem|ipsum|TODO|FIXME|XXX|TBD|\\?\\?"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Starts empty for each language, so a long text may be the same in the two tables but not
    // under two keys of one table.
    QHash<QString, QString> seen;
    for (auto it = t.cbegin(); it != t.cend(); ++it) {
        // A list is taken apart so that each of its entries is checked on its own; a plain text
        // becomes a list of one.
        const QStringList values = it.value().typeId() == QMetaType::QVariantList ? it.value().toStringList()
                                                                          : QStringList{it.value().toString()};
        for (const QString &text : values) {
            QVERIFY2(text == text.trimmed(), qPrintable(it.key()));
            QVERIFY2(!text.contains('\r') && !text.contains('\t') && !text.contains("\n\n\n"), qPrintable(it.key()));
            QVERIFY2(!text.contains("  "), qPrintable(it.key()));
            QVERIFY2(!draft.match(text).hasMatch(), qPrintable(it.key()));
            // One apostrophe throughout: the straight one that the fixed interface texts use.
            QVERIFY2(!text.contains(QChar(0x2019)) && !text.contains(QChar(0x2018)), qPrintable(it.key()));
            // Short labels may repeat, as "Turer" does for both homeToursLabel and tourLabel. From
            // 60 characters on, a repeat is taken for text pasted under the wrong key.
            if (text.size() >= 60) {
                QVERIFY2(!seen.contains(text), qPrintable(it.key() + " repeats " + seen.value(text)));
                seen.insert(text, it.key());
            }
        }
    }
    // Each paragraph of a site text is its own.
    QSet<QString> sitePara;
    // The check above sees only whole texts, so one paragraph shared by two otherwise different
    // descriptions would slip past it. Here each paragraph is compared with those of all sites.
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
    // Reads the table anew after the edit: a map shared between the calls would give "changed"
    // here.
    QCOMPARE(table("english").value("homeToursLabel").toString(), QStringLiteral("Trails"));
    // Belongs to neither table and holds both languages in one text.
    QCOMPARE(Language::languageLabel, QString::fromUtf8("Välj språk / Choose Language"));
}

// The site keys of the tables and the sites of the content must be the same set: a site added
// to the content without texts would show with an empty name.
void TestLanguage::siteKeysCoverTheContent()
{
    // The content's rows hold keys and not texts: site 9 has "title9" as its heading. The tables
    // are checked against the same id list, so the two tests together show that each site has its
    // texts in both languages.
    const QVariantList sites = Content().sites();
    QCOMPARE(sites.size(), SITE_IDS.size());
    for (int i = 0; i < sites.size(); ++i) {
        const QVariantMap row = sites.at(i).toMap();
        const QString id = row.value("locationId").toString();
        // Compares position as well as presence, so moving a site within the content means moving
        // it in SITE_IDS too.
        QCOMPARE(id, SITE_IDS.at(i));
        QCOMPARE(row.value("heading").toString(), "title" + id);
        QCOMPARE(row.value("subHeading").toString(), "subhead" + id);
        QCOMPARE(row.value("description").toString(), "description" + id);
    }
    const QVariantList tours = Content().tours();
    QCOMPARE(tours.size(), 4);
    for (int n = 1; n <= 4; ++n) {
        const QVariantMap row = tours.at(n - 1).toMap();
        // The subtitle field is not in this list, since the key it names is absent from both
        // tables.
        for (const QString &field : {"title", "description", "distance", "time", "facebookMessage", "completeMessage"}) {
            const QString key = row.value(field).toString();
            QVERIFY2(table("english").contains(key) && table("swedish").contains(key), qPrintable(key));
        }
    }
}

// Before a choice is made each lookup must answer with nothing: no table, invalid data, an invalid
// value and a null text. The proxy is made directly here, without the facade.
void TestLanguage::proxyBeforeAnyLanguage()
{
    LanguagesVo languages;
    QCOMPARE(languages.getProxyName(), QStringLiteral("languageVo"));
    QVERIFY(!languages.language().has_value());
    QVERIFY(!languages.getData().isValid());
    QVERIFY(!languages.getLabel("homeToursLabel").isValid());
    QVERIFY(languages.label("homeToursLabel").isNull());
}

void TestLanguage::proxyLookups()
{
    LanguagesVo languages;
    languages.setLanguageLabel("english");
    QCOMPARE(languages.label("homeToursLabel"), QStringLiteral("Trails"));
    QCOMPARE(languages.getData().toMap().value("homeToursLabel").toString(), QStringLiteral("Trails"));
    // getLabel() gives the value in its own type, so the list comes through whole, while label()
    // gives a text.
    QCOMPARE(languages.getLabel("infoText").toList().size(), 7);
    // Present but empty is not the same as absent.
    QVERIFY(!languages.getLabel("siteEnterMessage").isNull());
    // A null QString also counts as empty, so both halves are needed to tell a key with an empty
    // text from a key that does not exist.
    QVERIFY(languages.label("siteEnterMessage").isEmpty() && !languages.label("siteEnterMessage").isNull());
    QVERIFY(!languages.getLabel("tour1SubTitle").isValid());
    // A missing key gives a null text and not an empty one. toursAndRewards() relies on the same
    // difference for the absent subtitles.
    QVERIFY(languages.label("tour1SubTitle").isNull());

    languages.setLanguageLabel("swedish");
    QCOMPARE(languages.label("homeToursLabel"), QStringLiteral("Turer"));
    // A fresh copy each time: editing the table handed out changes neither the proxy nor the next.
    QVariantMap copy = *languages.language();
    // Only the local map is changed; the proxy must still answer "Turer" afterwards.
    copy.insert("homeToursLabel", "x");
    QCOMPARE(languages.label("homeToursLabel"), QStringLiteral("Turer"));
}

void TestLanguage::languageSelectsTable_data()
{
    QTest::addColumn<QVariant>("body");
    QTest::addColumn<QString>("tours");
    QTest::addColumn<QString>("stored");
    // The flag is set in each row because the test also reads the stored id back from data.json.
    const auto body = [](const char *id) { return QVariant::fromValue(LanguageChoiceBody{QString::fromLatin1(id), true}); };
    QTest::newRow("english") << body("english") << "Trails" << "english";
    QTest::newRow("swedish") << body("swedish") << "Turer" << "swedish";
    // An id that is not known gets the Swedish table, but is stored exactly as it came: the file
    // says "deutsch" while the screens read Swedish.
    QTest::newRow("unknown id") << body("deutsch") << "Turer" << "deutsch";
    QTest::newRow("case matters") << body("English") << "Turer" << "English";
    QTest::newRow("empty id") << body("") << "Turer" << "";
    // A null id is looked up and stored like an empty one: Swedish texts, and "" as the stored
    // language.
    QTest::newRow("no id") << QVariant::fromValue(LanguageChoiceBody{QString(), true}) << "Turer" << "";
}

// Follows one choice to the places it must reach: the text proxy, the object kept for saving, the
// file on disk and the site records.
void TestLanguage::languageSelectsTable()
{
    QFETCH(QVariant, body);
    QFETCH(QString, tours);
    QFETCH(QString, stored);
    sendSetLanguage(body);

    auto *languages = proxy<LanguagesVo>("languageVo");
    QVERIFY(languages);
    QCOMPARE(languages->label("homeToursLabel"), tours);
    // Screens that know only the proxy read its data by key.
    QCOMPARE(languages->getData().toMap().value("homeToursLabel").toString(), tours);

    // Read as the base type, since only its data is of interest: the JSON object that holds what
    // is to be saved.
    const QJsonObject persisted = proxy<Proxy>("persistData")->getData().toJsonObject();
    QCOMPARE(persisted.value("language").toString(), stored);
    QFile file(dataFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(file.readAll()).object().value("language").toString(), stored);

    // The records carry the same language.
    const QString lang = tours == QLatin1String("Trails") ? "english" : "swedish";
    // The first site in the list is the one with id 9, so its heading must be that table's title9.
    QCOMPARE(proxy<SitesVo>("SitesVO")->siteList().first()->heading(), Text(table(lang).value("title9").toString()));
}

void TestLanguage::firstDataFile_data()
{
    // A QVariant and not a bool, so that an invalid value can stand for a third case: the flag is
    // not set at all and the body keeps its own default.
    QTest::addColumn<QVariant>("writeToFile");
    QTest::addColumn<bool>("earlierFile");
    QTest::addColumn<bool>("written");
    QTest::newRow("written") << QVariant(true) << false << true;
    QTest::newRow("replaces an earlier file") << QVariant(true) << true << true;
    QTest::newRow("not written") << QVariant(false) << false << false;
    QTest::newRow("earlier file untouched") << QVariant(false) << true << false;
    QTest::newRow("flag left at its default") << QVariant() << true << false;
}

void TestLanguage::firstDataFile()
{
    QFETCH(QVariant, writeToFile);
    QFETCH(bool, earlierFile);
    QFETCH(bool, written);
    // Differs from the new file in each respect: another language, a picture in the list and a
    // sites key. If old and new were merged, the key list or the empty picture list at the end
    // would give it away.
    const QByteArray earlier = "{\"language\":\"english\",\"imagesInfo\":[{\"name\":\"a\"}],\"sites\":[]}";
    if (earlierFile) {
        // The file object goes out of scope at the end of this block, which closes it and puts the
        // bytes on disk before the command runs.
        QFile seed(dataFile());
        QVERIFY(seed.open(QIODevice::WriteOnly));
        seed.write(earlier);
    }
    LanguageChoiceBody body{QStringLiteral("swedish")};
    if (writeToFile.isValid())
        body.writeToFile = writeToFile.toBool();
    sendSetLanguage(QVariant::fromValue(body));

    // The wait inside dataFile() matters in the "not written" rows too: without it a save still on
    // its way would go unnoticed.
    QFile file(dataFile());
    if (!written) {
        QCOMPARE(file.exists(), earlierFile);
        if (earlierFile) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), earlier);
        }
        // Counts hidden files as well, so a temporary file left behind by a write would be found.
        // Only the earlier file may be there, if there was one.
        QCOMPARE(QDir(DataStorage::filePrivate()).entryList(QDir::Files | QDir::Hidden).size(), earlierFile ? 1 : 0);
        return;
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject object = doc.object();
    // QJsonObject gives its keys in sorted order, so the list is written that way. The file from
    // the first choice has no sites key, although the object in memory has one.
    QCOMPARE(object.keys(), (QStringList{"imagesInfo", "language"}));
    QCOMPARE(object.value("language").toString(), QStringLiteral("swedish"));
    QVERIFY(object.value("imagesInfo").isArray());
    QVERIFY(object.value("imagesInfo").toArray().isEmpty());
}

// The file cannot be written (its directory is a plain file): nothing is reported, and the
// model and the home screen come all the same.
void TestLanguage::writeFailureStillBuildsTheModel()
{
    const QString dir = DataStorage::filePrivate();
    // The folder has to go first, so that a plain file can take its name. No data.json can then be
    // created beneath that path.
    QVERIFY(QDir(dir).removeRecursively());
    QFile blocker(dir);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    setLanguage("english", true);

    // Still a plain file, so the attempt to save has not replaced it with a folder.
    QVERIFY(QFileInfo(dir).isFile());
    QVERIFY(proxy<SitesVo>("SitesVO"));
    QCOMPARE(proxy<LanguagesVo>("languageVo")->label("homeToursLabel"), QStringLiteral("Trails"));
    // Exactly one view change, the same as after a choice whose save succeeds.
    QCOMPARE(NotificationRecorder::count(ApplicationNotification::CHANGE_VIEW), 1);
}

void TestLanguage::sitesCarryTheirTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("english") << "english";
    QTest::newRow("swedish") << "swedish";
}

// Walks the finished sites and the raw content rows side by side, so the order of the content must
// survive. Texts are expected from the table, the other fields from the row itself.
void TestLanguage::sitesCarryTheirTexts()
{
    QFETCH(QString, language);
    setLanguage(language);
    const QVariantMap t = table(language);
    const QVariantList rows = Content().sites();
    const QList<SiteVo *> sites = proxy<SitesVo>("SitesVO")->siteList();
    QCOMPARE(sites.size(), rows.size());
    for (int i = 0; i < sites.size(); ++i) {
        const SiteVo *site = sites.at(i);
        const QVariantMap row = rows.at(i).toMap();
        const QString id = row.value("locationId").toString();
        QCOMPARE(site->locationId(), Text(id));
        QCOMPARE(site->heading(), Text(t.value("title" + id).toString()));
        QCOMPARE(site->subHeading(), Text(t.value("subhead" + id).toString()));
        QCOMPARE(site->description(), Text(t.value("description" + id).toString()));
        QCOMPARE(site->theme(), Text(row.value("theme").toString()));
        // The content keeps its coordinates as decimal text, so the row's value is converted
        // before it is compared with the record's number.
        QCOMPARE(site->east(), row.value("east").toString().toDouble());
        QCOMPARE(site->north(), row.value("north").toString().toDouble());
        QCOMPARE(site->lattitudeLeft(), row.value("lattitudeLeft").toString().toDouble());
        // Top equals bottom and left equals right: the four bounds of a site describe a single
        // point with no extent.
        QCOMPARE(site->longitudeTop(), site->longitudeBottom());
        QCOMPARE(site->lattitudeLeft(), site->lattitudeRight());
        QCOMPARE(site->images(), row.value("images").toStringList());
        QCOMPARE(site->images_thumb(), row.value("images_thumb").toStringList());
        QVERIFY(!site->completed() && !site->visited());
    }
}

void TestLanguage::toursAndRewards_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("english") << "english";
    QTest::newRow("swedish") << "swedish";
}

// Each reward belongs to the tour at its position, carries its id and counts its sites, in the
// language chosen; the tours' subtitles are absent, not empty.
void TestLanguage::toursAndRewards()
{
    QFETCH(QString, language);
    setLanguage(language);
    const QVariantMap t = table(language);
    const QList<TourVo *> tours = proxy<ToursVo>("ToursVo")->toursList();
    auto *rewardList = proxy<RewardsVo>("RewardsVo");
    QVERIFY(rewardList);
    const QList<RewardVo *> rewards = rewardList->rewardList();
    const QVariantList rows = Content().tours();
    QCOMPARE(tours.size(), 4);
    QCOMPARE(rewards.size(), 4);
    // Sites per tour in the order of the tours. A site added to a tour in the content changes its
    // number here, which is also what the reward must count.
    const QList<int> siteCounts{8, 6, 7, 15};
    for (int k = 0; k < 4; ++k) {
        const TourVo *tour = tours.at(k);
        const RewardVo *reward = rewards.at(k);
        const QVariantMap row = rows.at(k).toMap();
        // Positions count from 0 and ids from 1, so k = 0 belongs to tour t001, reward r01 and
        // overlay map01.
        const QString n = QString::number(k + 1);
        QCOMPARE(tour->tourId(), Text("t00" + n));
        QCOMPARE(tour->rewardId(), Text("r0" + n));
        QCOMPARE(tour->title(), Text(t.value("tour" + n + "Title").toString()));
        QCOMPARE(tour->distance(), Text(t.value("tour" + n + "Distance").toString()));
        QCOMPARE(tour->time(), Text(t.value("tour" + n + "Time").toString()));
        // A default Text stands for "absent": the row names a subtitle key that the tables lack.
        QCOMPARE(tour->subTitle(), Text());
        QCOMPARE(tour->sites(), row.value("locationIds").toStringList());
        QCOMPARE(tour->sites().size(), siteCounts.at(k));
        QCOMPARE(tour->icons(), row.value("icons").toStringList());
        QVERIFY(tour->difficulties().isEmpty());
        const QVariantMap window = row.value("mapInfo").toMap();
        QCOMPARE(tour->mapInfo().x(), window.value("x").toString().toDouble());
        QCOMPARE(tour->mapInfo().height(), window.value("height").toString().toDouble());
        QCOMPARE(tour->mapInfo().overlay(), Text("map0" + n));

        QCOMPARE(reward->id(), tour->rewardId());
        QCOMPARE(reward->totalSites(), double(siteCounts.at(k)));
        // The completed count equals the total from the start, 8 and 8 for the first tour, while
        // completed() is still false. The count therefore does not tell whether the visitor has
        // finished the tour.
        QCOMPARE(reward->completedSites(), reward->totalSites());
        QCOMPARE(reward->title(), Text(t.value("tour" + n + "Title").toString()));
        QCOMPARE(reward->completeMessage(), Text(t.value("tour" + n + "CompleteMessage").toString()));
        QCOMPARE(reward->facebookMessage(), Text(t.value("tour" + n + "FacebookMessage").toString()));
        // All four rewards share this one text, and its [x] and [y] are still unfilled at this
        // point.
        QCOMPARE(reward->statusMessage(), Text(t.value("statusMessage").toString()));
        QCOMPARE(reward->image(), Text("assets/images/reward/complete_icon.png"));
        QVERIFY(!reward->completed());
    }
    // Looks a reward up by its id and not by its place in the list; r02 must give the reward of
    // the second tour.
    QCOMPARE(rewardList->getRewardData("r02")->title(), tours.at(1)->title());
}

void TestLanguage::calibrationCornersByRowPosition()
{
    setLanguage("english");
    auto *calibration = proxy<MapCoordinateInfoVo>("mapCoordinateProxy");
    QVERIFY(calibration);
    const QVariantList rows = Content().mapCoordinateInfo();
    QCOMPARE(rows.size(), 4);
    // A corner that was never set gives false here, so the test fails with a message and does not
    // read an empty optional.
    const auto same = [](const std::optional<CoordinateVo> &point, const QVariant &row) {
        const QVariantMap r = row.toMap();
        return point && point->longitude() == r.value("longitude").toString().toDouble()
            && point->latitude() == r.value("latitude").toString().toDouble()
            && point->east() == r.value("east").toString().toDouble()
            && point->north() == r.value("north").toString().toDouble();
    };
    // Named by row, not by geography: the map's origin (upper left) is row 2, stored as bottomLeft.
    QVERIFY(same(calibration->topLeft(), rows.at(0)));
    QVERIFY(same(calibration->bottomLeft(), rows.at(1)));
    QVERIFY(same(calibration->topRight(), rows.at(2)));
    QVERIFY(same(calibration->bottomRight(), rows.at(3)));
    // The two comparisons fix the geography behind the names: the corner called bottomLeft lies
    // north and west of the one called topRight. The checks above have already shown that both are
    // set.
    QVERIFY(calibration->bottomLeft()->north() > calibration->topRight()->north());
    QVERIFY(calibration->bottomLeft()->east() < calibration->topRight()->east());
}

void TestLanguage::persistedObjectAndPlaceholders()
{
    setLanguage("english", true);
    const QJsonObject persisted = proxy<Proxy>("persistData")->getData().toJsonObject();
    // The object in memory has all three keys at once, with empty lists for pictures and sites,
    // while the first file leaves the sites out, as firstDataFile() shows.
    QCOMPARE(persisted.keys(), (QStringList{"imagesInfo", "language", "sites"}));
    QVERIFY(persisted.value("imagesInfo").toArray().isEmpty());
    QVERIFY(persisted.value("sites").toArray().isEmpty());
    // The picture list and the visited list are registered even though they have nothing to hold
    // yet, so they can be looked up right after the choice.
    QVERIFY(proxy<ImagesInfoVo>("imagesInformation")->imagesList().isEmpty());
    QVERIFY(proxy<SiteVisitedVo>("SiteList")->getData().toList().isEmpty());
}

void TestLanguage::homeScreenAskedForOnce()
{
    setLanguage("swedish");
    // init() binds the recorder to the view change alone, so this counts those and says nothing
    // about other notifications.
    QCOMPARE(NotificationRecorder::received().size(), 1);
    const Notification &note = NotificationRecorder::received().first();
    QCOMPARE(note.getName(), ApplicationNotification::CHANGE_VIEW);
    QCOMPARE(note.getType(), QStringLiteral("homeView"));
    // The type alone names the screen; no body goes with it.
    QVERIFY(!note.getBody().isValid());
}

// A second choice replaces all eight proxies; nothing of the first model survives.
void TestLanguage::settingAgainReplacesTheModel()
{
    const QStringList names{"languageVo", "SitesVO", "ToursVo", "RewardsVo", "mapCoordinateProxy",
                            "persistData", "imagesInformation", "SiteList"};
    setLanguage("english");
    // Keeps the first model's addresses for comparison only. They must not be used to reach the
    // objects after the second choice.
    QHash<QString, Proxy *> first;
    for (const QString &name : names) {
        QVERIFY2(proxy<Proxy>(name), qPrintable(name));
        first.insert(name, proxy<Proxy>(name));
    }
    // Leaves a mark on the first model. If its sites were reused, the first site would still be
    // completed after the second choice.
    proxy<SitesVo>("SitesVO")->siteList().first()->setCompleted(true);

    setLanguage("swedish");
    for (const QString &name : names)
        QVERIFY2(proxy<Proxy>(name) && proxy<Proxy>(name) != first.value(name), qPrintable(name));
    QCOMPARE(proxy<LanguagesVo>("languageVo")->label("homeToursLabel"), QStringLiteral("Turer"));
    QVERIFY(!proxy<SitesVo>("SitesVO")->siteList().first()->completed());
    QCOMPARE(proxy<ToursVo>("ToursVo")->toursList().first()->title(), Text(table("swedish").value("tour1Title").toString()));
}

// What the language choice leaves behind must be what the save expects: the next save writes
// the language with pictures and one entry per site.
void TestLanguage::saveAfterFirstChoiceWritesAllKeys()
{
    // An unknown id is used on purpose: the later save must write the id as it was chosen and not
    // the language that the texts fell back to.
    setLanguage("deutsch", true);
    // The second save replaces the file from the choice, and dataFile() waits for both before the
    // test opens it.
    ApplicationFacade::getInstance()->sendNotification(ApplicationNotification::SAVE_PERSISTED_DATA);
    QFile file(dataFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(object.value("language").toString(), QStringLiteral("deutsch"));
    QVERIFY(object.value("imagesInfo").toArray().isEmpty());
    // One entry for each site, 34 in all, though none has been visited. The file written by the
    // choice itself has no such list.
    QCOMPARE(object.value("sites").toArray().size(), SITE_IDS.size());
    QCOMPARE(object.value("sites").toArray().first().toObject().value("locationId").toString(), QStringLiteral("9"));
}

// Numbers may come as text with a decimal point or as JSON numbers. What cannot be read must give
// NaN and not 0, which would pass for a real coordinate.
void TestLanguage::decimalTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("expected"); // NaN: not a number
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("decimal") << QVariant("486458.25") << 486458.25;
    QTest::newRow("negative") << QVariant("-14.5") << -14.5;
    QTest::newRow("exponent") << QVariant("1e3") << 1000.0;
    QTest::newRow("json number") << QVariant(179.0) << 179.0;
    // A decimal comma makes the whole text unreadable and does not give 14, so the content must
    // use a point whatever language is chosen.
    QTest::newRow("decimal comma") << QVariant("14,5") << nan;
    QTest::newRow("empty") << QVariant("") << nan;
    QTest::newRow("word") << QVariant("north") << nan;
    QTest::newRow("missing") << QVariant() << nan;
    QTest::newRow("list") << QVariant(QVariantList{1}) << nan;
}

void TestLanguage::decimalTexts()
{
    QFETCH(QVariant, value);
    QFETCH(double, expected);
    const double real = LanguageCommand::toReal(value);
    // NaN is not equal to itself under ==, so as an expected value it serves as a marker and the
    // result is tested with isnan().
    if (std::isnan(expected))
        QVERIFY(std::isnan(real));
    else
        QCOMPARE(real, expected);
}

// Runs the tests under a QCoreApplication, so no display or window system is needed.
QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
