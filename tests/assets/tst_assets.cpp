// The built-in pictures: every picture the content and the style vocabulary name exists in
// the resources and decodes; the map has the size the calibration was made for; the tour
// overlays lie within the map and on their tours' sites.

#include "app/component/MapPicture.h"
#include "app/gps/MapCalibration.h"
#include "app/skins/ApplicationSkin.h"
#include "platform/DeviceProfile.h"
#include "lib/view/StyleSheet.h"

#include <QDir>
#include <QFileInfo>

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSvgRenderer>
#include <QtTest>

namespace {

// A missing file, text that does not parse and a top-level array each end as an empty object, so
// one isEmpty() test by the caller covers these failures.
QJsonObject readJson(const QString &resource)
{
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QString resourceOf(const QString &assetPath)
{
    return QStringLiteral(":/") + assetPath;
}

// What a picture file is: its format as the reader sees it and its decoded size.
struct Decoded
{
    // Lower-case name such as "png" or "jpeg" from the image reader; decode() sets "svg" by hand,
    // as that branch uses no image reader.
    QByteArray format;
    QSize size;
    bool ok = false;
    // Worth reading only when ok is false: the bitmap branch copies the reader's text even after a
    // successful read.
    QString error;
};

// The suffix decides only between the SVG renderer and the bitmap reader. For a bitmap, the size
// is in the file's own pixels, whatever its device pixel ratio.
Decoded decode(const QString &resource)
{
    Decoded d;
    if (resource.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer svg(resource);
        // Parsing alone is not enough: an SVG whose default size is empty would give a caller no
        // size to show it at, so it counts as not decoded.
        d.ok = svg.isValid() && !svg.defaultSize().isEmpty();
        d.format = "svg";
        d.size = svg.defaultSize();
        if (!d.ok)
            d.error = QStringLiteral("not a valid SVG");
        return d;
    }
    QImageReader reader(resource);
    // Makes the reader go by the bytes and not the suffix. A JPEG saved under a .png name then
    // reports "jpeg", and the format comparison in contentPicture() fails as it should.
    reader.setDecideFormatFromContent(true);
    // Asked before read(), because a reader whose image has already been read may answer with an
    // empty format.
    d.format = reader.format();
    const QImage img = reader.read();
    d.ok = !img.isNull();
    d.size = img.size();
    d.error = reader.errorString();
    return d;
}

// The "@2x" in the name matters: Qt gives an image loaded from such a file a device pixel ratio of
// 2, and the map and overlay tests depend on it.
const QString MAP = QStringLiteral(":/assets/map/park_map@2x.png");
const QString OVERLAYS = QStringLiteral(":/assets/map/overlays.json");

} // namespace

// Qt Test runs initTestCase() first, then the other slots, each once per row of its _data()
// function where it has one. The members are filled in initTestCase() and only read afterwards.
// The _data() functions do not use them: where they need the content, they read it again, so they
// work without initTestCase() having run.
class TestAssets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void contentPicture_data();
    void contentPicture();

    void stylePicture_data();
    void stylePicture();
    void styleSheetPicturesLoad();

    void styleVocabulary_data();
    void styleVocabulary();

    void mapMatchesCalibration();
    void mapFillsTheMapArea_data();
    void mapFillsTheMapArea();

    void overlay_data();
    void overlay();

private:
    // The parsed content.json; the tests take "sites" and "mapCoordinateInfo" from it.
    QJsonObject m_content;
    // The parsed overlays.json: "map" holds the size of the map, and "overlays" holds one object
    // per overlay, keyed by overlay name.
    QJsonObject m_overlays;
    // Its width() and height() count the file's pixels, while deviceIndependentSize() gives map
    // pixels, the unit of the calibration and the overlay offsets. Mixing the two is wrong by a
    // factor of two.
    QImage m_map;
};

// A failure here makes Qt Test skip the test functions, so these can use the three members without
// checking again that they loaded.
void TestAssets::initTestCase()
{
    m_content = readJson(QStringLiteral(":/assets/content/content.json"));
    QVERIFY2(!m_content.isEmpty(), "content.json is not in the resources");
    m_overlays = readJson(OVERLAYS);
    QVERIFY2(!m_overlays.isEmpty(), "overlays.json is not in the resources");
    m_map = QImage(MAP);
    QVERIFY2(!m_map.isNull(), "the park map does not decode");
}

// Each site picture (PNG) and thumbnail (JPEG) named by the content, by path.
void TestAssets::contentPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    // An inclusive limit for each side on its own: with 1200 x 1200, a picture of 1200 x 800
    // passes and one of 1201 x 600 fails.
    QTest::addColumn<QSize>("maxSize");
    QJsonObject content = readJson(QStringLiteral(":/assets/content/content.json"));
    int rows = 0;
    for (const QJsonValue &v : content.value(QStringLiteral("sites")).toArray()) {
        const QJsonObject site = v.toObject();
        for (const QJsonValue &i : site.value(QStringLiteral("images")).toArray()) {
            QTest::newRow(qPrintable(i.toString())) << i.toString() << QByteArray("png") << QSize(1200, 1200);
            ++rows;
        }
        for (const QJsonValue &i : site.value(QStringLiteral("images_thumb")).toArray()) {
            // A thumbnail fills the site page's strip: about a phone's width, no more.
            QTest::newRow(qPrintable(i.toString())) << i.toString() << QByteArray("jpeg") << QSize(720, 720);
            ++rows;
        }
    }
    // Keeps content without pictures from going unnoticed: the empty path of this row trips the
    // first check in contentPicture().
    if (rows == 0)
        QTest::newRow("no pictures named") << QString() << QByteArray() << QSize();
}

void TestAssets::contentPicture()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, maxSize);
    QVERIFY2(!path.isEmpty(), "the content names no pictures");
    // Checked ahead of decoding, so that an absent file is reported as missing and not as a
    // decoding error.
    QVERIFY2(QFile::exists(resourceOf(path)), qPrintable(path + " is missing"));
    const Decoded d = decode(resourceOf(path));
    QVERIFY2(d.ok, qPrintable(path + ": " + d.error));
    QCOMPARE(d.format, format);
    // Phone-sized, not a camera original.
    QVERIFY2(d.size.width() <= maxSize.width() && d.size.height() <= maxSize.height(),
             qPrintable(QStringLiteral("%1 is %2 x %3").arg(path).arg(d.size.width()).arg(d.size.height())));
}

// The pictures of the style vocabulary: style property -> file.
void TestAssets::stylePicture_data()
{
    QTest::addColumn<QString>("file");
    // Only the file is tested here. The property text just becomes the row's name, so a wrong
    // property in this table fails nothing; styleVocabulary() is the test that asks the style
    // table itself.
    const struct { const char *property; const char *file; } table[] = {
        {".wayPoint icon_geo", "assets/images/map/map_giologi_icon.svg"},
        {".wayPoint icon_vatten", "assets/images/map/water_icon.svg"},
        {".wayPoint icon_kultur", "assets/images/map/map_kultur_icon.svg"},
        {".wayPoint icon_bio", "assets/images/map/map_biologi_icon.svg"},
        {".wayPoint icon_complete", "assets/images/map/map_check_icon.svg"},
        {".wayPoint icon_avatar", "assets/images/map/avatar.svg"},
        {".infoScreen icon0", "assets/images/info/geologi_icon_info.svg"},
        {".infoScreen icon1", "assets/images/info/wateri_icon_info.svg"},
        {".infoScreen icon2", "assets/images/info/kultur_icon_info.svg"},
        {".infoScreen icon3", "assets/images/info/biologi_icon_info.svg"},
        {".infoScreen icon4", "assets/images/info/waves_icon.svg"},
        {".infoScreen icon5", "assets/images/info/bars_icon.svg"},
        {"homeLabel icon", "assets/images/toolbar/home_icon_menu.svg"},
        {"homeLabel iconSelected", "assets/images/toolbar/home_icon_menu_selected.svg"},
        {"mapLabel icon", "assets/images/toolbar/map_icon_menu.svg"},
        {"mapLabel iconSelected", "assets/images/toolbar/map_icon_menu_selected.svg"},
        {"cameraLabel icon", "assets/images/toolbar/camera_icon_menu.svg"},
        {"tourLabel icon", "assets/images/toolbar/tours_icon_menu.svg"},
        {"tourLabel iconSelected", "assets/images/toolbar/tours_icon_menu_selected.svg"},
        {"picsLabel icon", "assets/images/toolbar/image_icon_menu.svg"},
        {"picsLabel iconSelected", "assets/images/toolbar/image_icon_menu_selected.svg"},
        {".languageItem iconswedish", "assets/images/flags/swedish_flag_icon.svg"},
        {".languageItem iconenglish", "assets/images/flags/english_flag_icon.svg"},
        {".homeItem iconmap", "assets/images/home/map_icon.svg"},
        {".homeItem icontours", "assets/images/home/tours_icon.svg"},
        {".homeItem icongallery", "assets/images/home/bilder_icon.svg"},
        {"arrow", "assets/images/list/list_arrow.svg"},
        {"background", "assets/images/list/list_gradient.svg"},
        {".toursItem tick", "assets/images/list/green_check.svg"},
        {".toursItem icon_small_medium", "assets/images/tours/icon_small_medium.svg"},
        {".toursItem icon_small_handicap", "assets/images/tours/icon_small_handicap.svg"},
        {".toursItem icon_small_parking", "assets/images/tours/icon_small_parking.svg"},
        {".toursItem icon_small_view", "assets/images/tours/icon_small_view.svg"},
        {".toursItem icon_small_park", "assets/images/tours/icon_small_park.svg"},
        {".toursItem icon_small_swim", "assets/images/tours/icon_small_swim.svg"},
        {".toursItem icon_small_hard", "assets/images/tours/icon_small_hard.svg"},
        {".rewardImage icon", "assets/images/ui/award.svg"},
        {"HomeLogoSkin logoImage", "assets/images/ui/logo.svg"},
        {".veltoLogo logo", "assets/images/ui/velto_logo.svg"},
        {"window background", "assets/images/ui/background.svg"},
        {"splash", "assets/images/ui/splash.svg"},
        {"splash, bitmap", "assets/images/ui/splash.png"},
        {"ring", "assets/images/ui/ring_animation.svg"},
        {"map", "assets/map/park_map@2x.png"},
        {".mapOverlay map01", "assets/map/map01@2x.png"},
        {".mapOverlay map02", "assets/map/map02@2x.png"},
        {".mapOverlay map03", "assets/map/map03@2x.png"},
        {".mapOverlay map04", "assets/map/map04@2x.png"},
    };
    for (const auto &row : table)
        QTest::newRow(row.property) << QString::fromLatin1(row.file);
}

// Presence and decoding are enough here. Unlike contentPicture(), no format or size is demanded,
// since the table mixes SVG and PNG files.
void TestAssets::stylePicture()
{
    QFETCH(QString, file);
    QVERIFY2(QFile::exists(resourceOf(file)), qPrintable(file + " is missing"));
    const Decoded d = decode(resourceOf(file));
    QVERIFY2(d.ok, qPrintable(file + ": " + d.error));
}

// Whatever picture the style sheet names must be there too, whichever file it chose.
void TestAssets::styleSheetPicturesLoad()
{
    // Pictures are recognised by the end of the value, in either case: "logo.svg" and "A.JPEG"
    // match, a colour such as "#ffffff" does not.
    static const QRegularExpression picture(QStringLiteral("\\.(svg|png|jpe?g)$"), QRegularExpression::CaseInsensitiveOption);
    // Bad entries are gathered and reported together at the end, so one run shows every broken
    // picture and not just the first.
    QStringList failures;
    const QStringList files = QDir(StyleSheet::DEFAULT_PATH).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    // Without this check, an empty or misplaced style folder would leave the loop nothing to do
    // and the test would pass.
    QVERIFY2(files.contains(QStringLiteral("style.json")), qPrintable(files.join(u',')));
    for (const QString &file : files) {
        const QJsonObject style = readJson(StyleSheet::DEFAULT_PATH + QLatin1Char('/') + file);
        QVERIFY2(!style.isEmpty(), qPrintable(file + " does not read as a style table"));
        for (auto sel = style.begin(); sel != style.end(); ++sel) {
            // A top-level entry that is not an object turns into an empty one here, and the inner
            // loop passes over it.
            const QJsonObject props = sel.value().toObject();
            for (auto prop = props.begin(); prop != props.end(); ++prop) {
                // Numbers, booleans and other values that are not strings come out as an empty
                // string, which the pattern rejects.
                const QString value = prop.value().toString();
                if (!picture.match(value).hasMatch())
                    continue;
                QString path = value;
                // Brings the accepted spellings to a resource path: a "qrc:/" URL loses the four
                // characters of "qrc:", a path that begins with a colon stays as it is, and the
                // rest get the resource prefix below.
                if (path.startsWith(QLatin1String("qrc:/")))
                    path = path.mid(4);
                if (!path.startsWith(QLatin1Char(':')))
                    path = resourceOf(path);
                const Decoded d = decode(path);
                if (!QFile::exists(path) || !d.ok)
                    failures << file + QLatin1Char(' ') + sel.key() + QLatin1Char(' ') + prop.key() + QStringLiteral(" -> ") + value;
            }
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

// Every selector and property the screens and skins look up by name is in the merged style
// table; a picture property names a picture that is there and decodes, and where the choice of
// picture carries meaning (a theme, the completion mark, the current screen), the one meant.
void TestAssets::styleVocabulary_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("asset"); // the picture's base name; empty when any picture will do

    // Adds one row per property for values that are not pictures; styleVocabulary() then asks only
    // that the value exists and its text is not empty.
    auto value = [](const QString &selector, const QStringList &properties) {
        for (const QString &property : properties)
            QTest::newRow(qPrintable(selector + QLatin1Char(' ') + property)) << selector << property << false << QString();
    };
    // Adds one picture row. Leaving out the asset means that any picture that exists and decodes
    // is accepted.
    auto picture = [](const QString &selector, const QString &property, const QString &asset = {}) {
        QTest::newRow(qPrintable(selector + QLatin1Char(' ') + property)) << selector << property << true << asset;
    };
    // Shared by the three kinds of list row below, so a property added here is demanded of
    // .languageItem, .homeItem and .toursItem alike.
    const QStringList rowLook = {QStringLiteral("downColor"), QStringLiteral("selectionColor"),
                                 QStringLiteral("paddingLeft"), QStringLiteral("paddingRight"),
                                 QStringLiteral("paddingTop"), QStringLiteral("paddingBottom")};

    const QString language = QStringLiteral(".languageItem");
    picture(language, QStringLiteral("iconswedish"), QStringLiteral("swedish_flag_icon"));
    picture(language, QStringLiteral("iconenglish"), QStringLiteral("english_flag_icon"));
    picture(language, QStringLiteral("background"), QStringLiteral("list_gradient"));
    value(language, rowLook);

    const QString home = QStringLiteral(".homeItem");
    picture(home, QStringLiteral("iconmap"), QStringLiteral("map_icon"));
    picture(home, QStringLiteral("icontours"), QStringLiteral("tours_icon"));
    picture(home, QStringLiteral("icongallery"), QStringLiteral("bilder_icon"));
    picture(home, QStringLiteral("arrow"), QStringLiteral("list_arrow"));
    picture(home, QStringLiteral("background"), QStringLiteral("list_gradient"));
    value(home, rowLook);

    const QString tours = QStringLiteral(".toursItem");
    // No asset is given for these, so the style may choose another file for an icon without
    // breaking the test.
    for (const char *icon : {"icon_small_medium", "icon_small_handicap", "icon_small_parking", "icon_small_view",
                             "icon_small_park", "icon_small_swim", "icon_small_hard"})
        picture(tours, QString::fromLatin1(icon));
    picture(tours, QStringLiteral("tick"), QStringLiteral("green_check"));
    picture(tours, QStringLiteral("arrow"), QStringLiteral("list_arrow"));
    picture(tours, QStringLiteral("background"), QStringLiteral("list_gradient"));
    value(tours, rowLook);

    const QString wayPoint = QStringLiteral(".wayPoint");
    picture(wayPoint, QStringLiteral("icon_complete"), QStringLiteral("map_check_icon"));
    picture(wayPoint, QStringLiteral("icon_geo"), QStringLiteral("map_giologi_icon"));
    picture(wayPoint, QStringLiteral("icon_vatten"), QStringLiteral("water_icon"));
    picture(wayPoint, QStringLiteral("icon_kultur"), QStringLiteral("map_kultur_icon"));
    picture(wayPoint, QStringLiteral("icon_bio"), QStringLiteral("map_biologi_icon"));
    picture(wayPoint, QStringLiteral("icon_avatar"));

    const QString overlay = QStringLiteral(".mapOverlay");
    // Each name gives three rows: for "map01" the picture map01 and the two offsets map01_x and
    // map01_y.
    for (const char *map : {"map01", "map02", "map03", "map04"}) {
        const QString name = QString::fromLatin1(map);
        picture(overlay, name);
        value(overlay, {name + QStringLiteral("_x"), name + QStringLiteral("_y")});
    }

    picture(QStringLiteral(".veltoLogo"), QStringLiteral("logo"), QStringLiteral("velto_logo"));
    picture(QStringLiteral(".homeLogo"), QStringLiteral("logoImage"), QStringLiteral("logo"));
    value(QStringLiteral(".siteView"), {QStringLiteral("groupPadding")});
    value(QStringLiteral(".imageInfo"), {QStringLiteral("backgroundColor"), QStringLiteral("selectedColor"),
                                         QStringLiteral("radius"), QStringLiteral("gap")});
    const QString info = QStringLiteral(".infoScreen");
    // The upper bound is inclusive: icon0 to icon5, six pictures.
    for (int i = 0; i <= 5; ++i)
        picture(info, QStringLiteral("icon%1").arg(i));
    value(info, {QStringLiteral("groupPadding"), QStringLiteral("gap"), QStringLiteral("itemPadding")});
    picture(QStringLiteral(".rewardImage"), QStringLiteral("icon"), QStringLiteral("award"));
    value(QStringLiteral(".groupsStyle"), {QStringLiteral("backgroundColor"), QStringLiteral("dropShadowColor")});
    picture(QStringLiteral(".birdStyle"), QStringLiteral("birdImage"));

    // The toolbar buttons and the viewer's delete button share one skin. The camera button is
    // never the current screen, so it has no selected picture.
    const struct { const char *style; const char *icon; const char *selected; } buttons[] = {
        {"homeLabel", "home_icon_menu", "home_icon_menu_selected"},
        {"mapLabel", "map_icon_menu", "map_icon_menu_selected"},
        {"cameraLabel", "camera_icon_menu", nullptr},
        {"tourLabel", "tours_icon_menu", "tours_icon_menu_selected"},
        {"picsLabel", "image_icon_menu", "image_icon_menu_selected"},
        {"delete", nullptr, nullptr},
    };
    for (const auto &b : buttons) {
        const QString style = QString::fromLatin1(b.style);
        // A null icon becomes an empty string here, so the delete button's row accepts any
        // picture.
        picture(style, QStringLiteral("icon"), QString::fromLatin1(b.icon));
        // Three cases: homeLabel names a selected picture and gets a row asking for it;
        // cameraLabel has an icon but no selected one and gets no row; delete has neither and gets
        // a row that takes any picture.
        if (b.selected || !b.icon)
            picture(style, QStringLiteral("iconSelected"), QString::fromLatin1(b.selected));
        value(style, {QStringLiteral("down_color"), QStringLiteral("selected_color"), QStringLiteral("iconPlacement")});
    }
}

void TestAssets::styleVocabulary()
{
    QFETCH(QString, selector);
    QFETCH(QString, property);
    QFETCH(bool, picture);
    QFETCH(QString, asset);
    StyleSheet *style = StyleSheet::instance();
    // Loaded again for every row, so a single row run on its own finds its table filled too.
    QVERIFY(style->loadFolder(StyleSheet::DEFAULT_PATH));
    // Comes before the lookups so that an absent entry is reported as such, and not as an empty
    // value or a bad URL.
    QVERIFY2(style->hasStyle(selector, property), "not in the style table");
    if (!picture) {
        QVERIFY2(!style->getStyle(selector, property).toString().isEmpty(), "empty");
        return;
    }
    const QUrl url = style->image(selector, property);
    // The path is built by putting a colon before the URL's path, "/assets/..." becoming
    // ":/assets/...". That is valid only for a qrc URL, so the scheme is pinned first.
    QCOMPARE(url.scheme(), QStringLiteral("qrc"));
    const QString path = QLatin1Char(':') + url.path();
    QVERIFY2(QFile::exists(path), qPrintable(path + " is missing"));
    const Decoded d = decode(path);
    QVERIFY2(d.ok, qPrintable(path + ": " + d.error));
    // Compares the file name without folder and last suffix: ".../ui/logo.svg" counts as "logo".
    // Moving the picture or changing its format keeps the test passing, choosing a different
    // picture does not.
    if (!asset.isEmpty())
        QCOMPARE(QFileInfo(path).completeBaseName(), asset);
}

// The map is the size its calibration rectangle was made for, every site falls inside the
// rectangle, and decoded it stays small enough for a mid-range phone.
void TestAssets::mapMatchesCalibration()
{
    // Drawn at twice its map pixels, and read as such from its name.
    QCOMPARE(m_map.devicePixelRatio(), 2.0);
    const QSizeF mapPixels = m_map.deviceIndependentSize();
    const QJsonObject map = m_overlays.value(QStringLiteral("map")).toObject();
    // The size recorded in overlays.json is in map pixels, so a map file 2000 pixels wide would
    // have to be recorded there as 1000.
    QCOMPARE(mapPixels, QSizeF(map.value(QStringLiteral("width")).toInt(), map.value(QStringLiteral("height")).toInt()));
    const QJsonObject geography = readJson(QStringLiteral(":/assets/content/geography.json")).value(QStringLiteral("map")).toObject();
    // This source is optional: if geography.json cannot be read or has no "map" object, the
    // comparison is left out and the test goes on.
    if (!geography.isEmpty())
        QCOMPARE(mapPixels, QSizeF(geography.value(QStringLiteral("width")).toInt(), geography.value(QStringLiteral("height")).toInt()));

    // One texture a phone's graphics can hold (4096 pixels a side on older ones), and a decoded
    // size the map screen can afford beside the rest of the app.
    QVERIFY2(std::max(m_map.width(), m_map.height()) <= 4096, "the map is wider or taller than 4096 pixels");
    // Counts four bytes a pixel, in 64 bits so that the product cannot overflow an int. It is
    // stricter than the side limit: 4096 x 2048 is exactly 32 MB and passes, while 4096 x 4096
    // would be 64 MB and fail.
    QVERIFY2(qint64(m_map.width()) * m_map.height() * 4 <= 32 * 1024 * 1024, "the map decodes to more than 32 MB");

    const QJsonArray rows = m_content.value(QStringLiteral("mapCoordinateInfo")).toArray();
    // The calibration takes its two points from rows 1 and 2 by position, so a change in the
    // number of rows must be noticed before they are used.
    QCOMPARE(rows.size(), 4);
    // The coordinates are stored as JSON strings. A plain JSON number would come out of toString()
    // empty and be read as 0, which moves the point far away.
    auto metres = [](const QJsonValue &v) {
        const QJsonObject o = v.toObject();
        return QPointF(o.value(QStringLiteral("east")).toString().toDouble(), o.value(QStringLiteral("north")).toString().toDouble());
    };
    const MapCalibration calibration = MapCalibration::forMap(mapPixels.width(), mapPixels.height(), metres(rows.at(1)), metres(rows.at(2)));
    QVERIFY(calibration.isValid());
    const QRectF area = calibration.pixelRect();
    for (const QJsonValue &v : m_content.value(QStringLiteral("sites")).toArray()) {
        const QJsonObject site = v.toObject();
        const QPointF at = calibration.toPixel(site.value(QStringLiteral("east")).toString().toDouble(),
                                               site.value(QStringLiteral("north")).toString().toDouble());
        // A site exactly on the edge of the rectangle still counts as inside.
        QVERIFY2(area.contains(at), qPrintable(QStringLiteral("site %1 at %2, %3 lies outside the calibrated area")
                                                   .arg(site.value(QStringLiteral("locationId")).toString())
                                                   .arg(at.x()).arg(at.y())));
    }
}

void TestAssets::mapFillsTheMapArea_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<double>("mostCropped"); // map pixels at the fit scale off the screen, at most
    // The phones' map areas are as tall for their width as the picture: it fills them whole.
    QTest::newRow("iphone") << "iphone" << 3.0;
    QTest::newRow("android") << "android" << 3.0;
    // The desktop's window is a little wider: a strip of the foot is off screen, the park is not.
    QTest::newRow("desktop") << "desktop" << 40.0;
}

// At the whole-park scale the picture covers the map screen's area (the window inside the
// status bar, above the toolbar) with little of it cropped, and every site is in view.
void TestAssets::mapFillsTheMapArea()
{
    QFETCH(QString, device);
    QFETCH(double, mostCropped);
    const auto profile = DeviceProfile::named(device);
    QVERIFY(profile);
    const QMargins safe = profile->safeArea;
    // The area left for the map. The toolbar's height is divided by the density factor to bring it
    // to the unit of the window size before it is subtracted. For example, a 400 x 800 window with
    // insets of 40 above and 20 below and a toolbar of 60 leaves 400 x 680.
    const QSizeF area(profile->windowSize.width() - safe.left() - safe.right(),
                      profile->windowSize.height() - safe.top() - safe.bottom()
                          - ApplicationSkin::toolBarHeightFor(profile->applicationDpi) / profile->densityFactor);
    const QSizeF map = m_map.deviceIndependentSize();
    const double fit = MapPicture::fitScale(area, map);
    const QSizeF shown = map * fit;
    // The picture must cover the area and not merely fit inside it, so neither side may fall
    // short. The tiny tolerance is for rounding, where a scaled side should equal the area's
    // exactly.
    QVERIFY2(shown.width() >= area.width() - 1e-9 && shown.height() >= area.height() - 1e-9,
             qPrintable(QStringLiteral("%1 x %2 shown in %3 x %4").arg(shown.width()).arg(shown.height()).arg(area.width()).arg(area.height())));
    // Dividing the area by the scale gives the part of the map on screen, in map pixels. A map of
    // 1000 x 1600 at scale 0.5 in an area of 500 x 760 shows 1000 x 1520, so 80 map pixels are
    // cropped, which is over even the desktop's limit.
    const double cropped = std::max(map.width() - area.width() / fit, map.height() - area.height() / fit);
    QVERIFY2(cropped <= mostCropped, qPrintable(QStringLiteral("%1 map pixels off the screen").arg(cropped)));

    const QJsonArray rows = m_content.value(QStringLiteral("mapCoordinateInfo")).toArray();
    auto metres = [](const QJsonObject &o) {
        return QPointF(o.value(QStringLiteral("east")).toString().toDouble(), o.value(QStringLiteral("north")).toString().toDouble());
    };
    const MapCalibration calibration = MapCalibration::forMap(map.width(), map.height(), metres(rows.at(1).toObject()),
                                                              metres(rows.at(2).toObject()));
    // Starts at the map's top left corner, so what is cropped lies at the right or the foot. A
    // site in that strip fails the test even when the amount cropped is allowed.
    const QRectF inView(QPointF(0, 0), area / fit);
    for (const QJsonValue &v : m_content.value(QStringLiteral("sites")).toArray()) {
        const QPointF at = calibration.toPixel(metres(v.toObject()).x(), metres(v.toObject()).y());
        QVERIFY2(inView.contains(at), qPrintable(QStringLiteral("site %1 is off the screen")
                                                     .arg(v.toObject().value(QStringLiteral("locationId")).toString())));
    }
}

// Each tour's overlay: named by the tour, a transparent picture within the map, and drawn
// through every site of its tour where the map places that site.
void TestAssets::overlay_data()
{
    QTest::addColumn<QString>("tourId");
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QStringList>("sites");
    const QJsonObject content = readJson(QStringLiteral(":/assets/content/content.json"));
    for (const QJsonValue &v : content.value(QStringLiteral("tours")).toArray()) {
        const QJsonObject tour = v.toObject();
        QStringList sites;
        for (const QJsonValue &s : tour.value(QStringLiteral("locationIds")).toArray())
            sites << s.toString();
        const QString id = tour.value(QStringLiteral("tourId")).toString();
        // A tour without an overlay name gets a row as well, so overlay() looks it up and the tour
        // is not silently passed over.
        QTest::newRow(qPrintable(id)) << id << tour.value(QStringLiteral("mapInfo")).toObject().value(QStringLiteral("overlay")).toString()
                                      << sites;
    }
}

void TestAssets::overlay()
{
    QFETCH(QString, tourId);
    QFETCH(QString, overlay);
    QFETCH(QStringList, sites);

    // Each level that is absent yields an empty object, so the single check below covers a missing
    // "overlays" table as well as an unknown name.
    const QJsonObject info = m_overlays.value(QStringLiteral("overlays")).toObject().value(overlay).toObject();
    QVERIFY2(!info.isEmpty(), qPrintable(tourId + ": no overlay named " + overlay));
    // The link must hold in both directions: the tour names the overlay and the overlay names the
    // tour. Two tours with their overlays swapped, or sharing one, fail here.
    QCOMPARE(info.value(QStringLiteral("tourId")).toString(), tourId);
    const QString file = info.value(QStringLiteral("file")).toString();
    QImageReader reader(resourceOf(file));
    QCOMPARE(reader.format(), QByteArray("png"));
    // Converting a picture that failed to load gives a null image again, so the check below still
    // catches it and can show the reader's error.
    const QImage img = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!img.isNull(), qPrintable(file + ": " + reader.errorString()));
    QVERIFY2(img.hasAlphaChannel(), "an overlay must be transparent");
    // At the map's own ratio, so that it shows at its size in map pixels over the map.
    const double ratio = m_map.devicePixelRatio();
    // The recorded size is in map pixels and the file's is not: an overlay recorded as 300 x 200
    // must be a file of 600 x 400 at ratio 2.
    QCOMPARE(img.size(), QSize(info.value(QStringLiteral("width")).toInt(), info.value(QStringLiteral("height")).toInt()) * ratio);
    // Taken from a freshly loaded picture and not from img, so it is the ratio the file itself
    // gets on loading.
    QCOMPARE(QImageReader(resourceOf(file)).read().devicePixelRatio(), ratio);

    const QPoint offset(info.value(overlay + QStringLiteral("_x")).toInt(), info.value(overlay + QStringLiteral("_y")).toInt());
    // Position and size both in map pixels: the offset is stored that way, and the image's size is
    // divided by the ratio. Touching the map's edge is allowed.
    const QRectF placed(offset, img.size() / ratio);
    QVERIFY2(QRectF(QPointF(0, 0), m_map.deviceIndependentSize()).contains(placed),
             qPrintable(QStringLiteral("%1 at (%2, %3) size %4 x %5 leaves the map").arg(overlay).arg(offset.x()).arg(offset.y())
                            .arg(img.width()).arg(img.height())));
    // Mostly clear: it is a route, not a picture of the map.
    qint64 clear = 0;
    // Adds one for each pixel whose alpha is exactly 0; a faint pixel does not count as clear.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            clear += qAlpha(img.pixel(x, y)) == 0;
    // Strictly more than half: a 100 x 100 picture needs at least 5001 clear pixels.
    QVERIFY2(clear > qint64(img.width()) * img.height() / 2, "an overlay should be mostly transparent");

    // The route passes each site of the tour where the map places it.
    const QJsonArray rows = m_content.value(QStringLiteral("mapCoordinateInfo")).toArray();
    auto metres = [](const QJsonObject &o) {
        return QPointF(o.value(QStringLiteral("east")).toString().toDouble(), o.value(QStringLiteral("north")).toString().toDouble());
    };
    // Built from the same two coordinate rows and the same map size as in the other map tests, so
    // the overlays are held to the same site positions.
    const MapCalibration calibration = MapCalibration::forMap(m_map.deviceIndependentSize().width(),
                                                              m_map.deviceIndependentSize().height(),
                                                              metres(rows.at(1).toObject()), metres(rows.at(2).toObject()));
    for (const QJsonValue &v : m_content.value(QStringLiteral("sites")).toArray()) {
        const QJsonObject site = v.toObject();
        if (!sites.contains(site.value(QStringLiteral("locationId")).toString()))
            continue;
        // From map pixels to the overlay's own pixels: subtract the offset, then multiply by the
        // ratio. A site at (120.3, 80.6) with offset (100, 50) and ratio 2 gives (40.6, 61.2),
        // hence pixel (40, 61).
        const QPointF at = (calibration.toPixel(metres(site).x(), metres(site).y()) - QPointF(offset)) * ratio;
        // Rounds down and not towards zero: -0.4 must become -1, outside the picture, where a
        // plain int conversion would make it 0 and let the site through.
        const QPoint px(int(std::floor(at.x())), int(std::floor(at.y())));
        // Must precede the alpha check, since pixel() is only valid for coordinates inside the
        // image.
        QVERIFY2(img.rect().contains(px), qPrintable(QStringLiteral("site %1 lies outside %2").arg(site.value(QStringLiteral("locationId")).toString(), overlay)));
        // The one pixel under the site must be more than half opaque, so a route that passes
        // beside the site, or touches it only with a faint edge, fails.
        QVERIFY2(qAlpha(img.pixel(px)) > 128,
                 qPrintable(QStringLiteral("%1 does not pass site %2").arg(overlay, site.value(QStringLiteral("locationId")).toString())));
    }

    // Where the style sheet already gives the offsets, they are these.
    const QJsonObject mapOverlay = readJson(QStringLiteral(":/assets/style/style.json")).value(QStringLiteral(".mapOverlay")).toObject();
    // The offsets in the style sheet are optional, but the presence of the _x entry brings both
    // comparisons, so the two belong together.
    if (mapOverlay.contains(overlay + QStringLiteral("_x"))) {
        // Going through a variant accepts the offset as a number or as numeric text, 12 or "12";
        // QJsonValue's own toInt() would give 0 for the text.
        QCOMPARE(mapOverlay.value(overlay + QStringLiteral("_x")).toVariant().toInt(), offset.x());
        QCOMPARE(mapOverlay.value(overlay + QStringLiteral("_y")).toVariant().toInt(), offset.y());
    }
}

// Supplies main(). The .moc include after it must stay, because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
