/*
 * Drives the toolbar and the skin that slides it, one frame at a time, and checks positions,
 * marks, labels, spacing and the notifications that presses send. make() builds a small QML tree
 * for a test; show() and hide() then go through the toolbar's static calls, which reach the skin
 * without being handed it. The skin moves the bar when loop() is called, so tests call
 * pauseFrames() after a show or hide and step the frames themselves. The facade and the recorder
 * are shared by the whole program, so init() and cleanup() empty them between tests.
 */
#include "NotificationRecorder.h"
#include "QmlTestEngine.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/component/Toolbar.h"
#include "app/component/ToolbarEvent.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/skins/ApplicationSkin.h"
#include "app/model/ToolClickBody.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include <memory>

// A window-sized item holding the application skin and its toolbar, as the window does, with
// the frame timer paused so that each test steps the slide itself.
class TestToolbar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsHiddenAndViewFillsWindow();
    void toolbarHeightPerDpi_data();
    void toolbarHeightPerDpi();
    void showSlidesUpHalvingTheDistance();
    void hideSlidesDownAndVanishesAtTheEnd();
    void slideRestartsFromTheNewDirectionsStart_data();
    void slideRestartsFromTheNewDirectionsStart();
    void showWhileShownOnlyMovesTheMark();
    void secondHideChangesNothing();
    void changeButtonStateMarks_data();
    void changeButtonStateMarks();
    void labelsAreFilledOnceAtTheFirstShow();
    void labelsAreEmptyWithoutLanguage();
    void adjustPaddingSpreadsButtons_data();
    void adjustPaddingSpreadsButtons();
    void pressSendsToolClicked();
    void destroyStopsPresses();
    void eventWithoutWindowIsIgnored();
    void eventCopyKeepsItsFields();

private:
    // Must come before anything that uses m_skin or m_bar. The defaults give one device pixel per
    // logical pixel, so the bar is 55 high and rests at 800 - 55 = 745.
    void make(int dpi = 160, double density = 1.0, qreal width = 480, qreal height = 800);
    void show(const QString &name) { Toolbar::showToolBar(name); }
    void hide() { Toolbar::hideToolBar(); }
    // Steps the slide to its end; answers the number of frames it took.
    int finishSlide();
    void useLanguage(const QString &id);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    // Both point into the tree that m_root owns, and are valid only between make() and cleanup().
    ApplicationSkin *m_skin = nullptr;
    Toolbar *m_bar = nullptr;
};

void TestToolbar::init()
{
    NotificationRecorder::received().clear();
    m_engine = std::make_unique<QQmlEngine>();
    prepareEngine(*m_engine);
}

// The items go before the engine that made them. Destroying the facade drops the language table
// and the recorder's binding, so the next test starts with neither.
void TestToolbar::cleanup()
{
    m_root.reset();
    m_engine.reset();
    m_skin = nullptr;
    m_bar = nullptr;
    ApplicationFacade::destroyInstance();
}

void TestToolbar::make(int dpi, double density, qreal width, qreal height)
{
    QQmlComponent component(m_engine.get());
    // Each arg() fills the lowest-numbered placeholder left, so the calls follow the numbers (dpi,
    // density, width, height) and not the order in the text. The object names are there for
    // findChild() below.
    component.setData(QStringLiteral(R"(
        import QtQuick
        import Vildra
        Item {
            width: %3; height: %4
            ApplicationSkin { objectName: "skin"; anchors.fill: parent; applicationDpi: %1; densityFactor: %2; toolBar: bar }
            Toolbar { id: bar; objectName: "bar" }
        })").arg(dpi).arg(density).arg(width).arg(height).toUtf8(), QUrl(QStringLiteral("qrc:/tst_toolbar.qml")));
    m_root.reset(component.create());
    QVERIFY2(m_root, qPrintable(component.errorString()));
    m_skin = m_root->findChild<ApplicationSkin *>(QStringLiteral("skin"));
    m_bar = m_root->findChild<Toolbar *>(QStringLiteral("bar"));
    QVERIFY(m_skin && m_bar);
    // Other tests build on this count: four gaps between the buttons, five notifications from the
    // presses.
    QCOMPARE(m_bar->buttons().size(), 5);
}

int TestToolbar::finishSlide()
{
    m_skin->pauseFrames();
    int frames = 0;
    // The limit keeps a slide that never ends from hanging the test. A full slide over 55 pixels
    // takes 6 frames.
    while (m_skin->isSliding() && frames < 100) {
        m_skin->loop();
        ++frames;
    }
    return frames;
}

// Labels are filled at the first show, so a test that wants them in a language calls this before
// it.
void TestToolbar::useLanguage(const QString &id)
{
    auto *table = new LanguagesVo();
    table->setLanguageLabel(id);
    ApplicationFacade::getInstance()->registerProxy(table);
}

void TestToolbar::startsHiddenAndViewFillsWindow()
{
    make();
    QVERIFY(!m_bar->isVisible());
    QVERIFY(!m_skin->isToolBarWanted());
    QCOMPARE(m_skin->viewAreaHeight(), 800.0);
    QCOMPARE(m_bar->width(), 480.0);
    // Hidden means parked just below the lower edge, at the window's full height, as well as
    // invisible.
    QCOMPARE(m_bar->y(), 800.0);
}

// The height grows with the dpi from 55 at 160: 240 dpi gives 55 * 1.5 = 82.5, cut to 82, and 320
// gives 110.
void TestToolbar::toolbarHeightPerDpi_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("density");
    QTest::addColumn<int>("devicePixels");
    QTest::newRow("160") << 160 << 1.0 << 55;
    QTest::newRow("240 is cut to whole") << 240 << 1.5 << 82;
    QTest::newRow("320") << 320 << 2.0 << 110;
}

void TestToolbar::toolbarHeightPerDpi()
{
    QFETCH(int, dpi);
    QFETCH(double, density);
    QFETCH(int, devicePixels);
    QCOMPARE(ApplicationSkin::toolBarHeightFor(dpi), devicePixels);
    make(dpi, density, 400, 700);
    // The skin's figure is in device pixels, the items' in logical ones: 82 at density 1.5 is
    // about 54.67, and 110 at density 2 is 55. The cut to whole pixels comes before the division,
    // so the logical height may be fractional.
    const qreal logical = devicePixels / density;
    QCOMPARE(m_bar->height(), logical);
    show(QStringLiteral("homeLabel"));
    // The view area shrinks at once, before the slide has moved.
    QCOMPARE(m_skin->viewAreaHeight(), 700 - logical);
    finishSlide();
    QCOMPARE(m_bar->y(), 700 - logical);
}

void TestToolbar::showSlidesUpHalvingTheDistance()
{
    make();
    show(QStringLiteral("homeLabel"));
    m_skin->pauseFrames();
    QVERIFY(m_skin->isSliding());
    QVERIFY(m_bar->isVisible());
    QCOMPARE(m_bar->y(), 800.0);
    QCOMPARE(m_skin->targetY(), 745.0);
    // Each frame covers half the remaining distance; within one pixel it lands exactly.
    const QList<qreal> expected = {772.5, 758.75, 751.875, 748.4375, 746.71875, 745.0};
    for (qreal y : expected) {
        QVERIFY(m_skin->isSliding());
        m_skin->loop();
        QCOMPARE(m_bar->y(), y);
        QVERIFY(m_bar->isVisible());
    }
    QVERIFY(!m_skin->isSliding());
}

void TestToolbar::hideSlidesDownAndVanishesAtTheEnd()
{
    make();
    show(QStringLiteral("homeLabel"));
    finishSlide();
    hide();
    m_skin->pauseFrames();
    // The view area regains the height at once; the bar leaves from its resting place.
    QCOMPARE(m_skin->viewAreaHeight(), 800.0);
    QCOMPARE(m_bar->y(), 745.0);
    QCOMPARE(m_skin->targetY(), 800.0);
    // The same halving in the other direction. The sixth frame, which lands on 800, is stepped
    // separately below because the bar turns invisible only there.
    const QList<qreal> expected = {772.5, 786.25, 793.125, 796.5625, 798.28125};
    for (qreal y : expected) {
        m_skin->loop();
        QCOMPARE(m_bar->y(), y);
        QVERIFY2(m_bar->isVisible(), "the bar stays visible until the slide ends");
    }
    m_skin->loop();
    QCOMPARE(m_bar->y(), 800.0);
    QVERIFY(!m_bar->isVisible());
    QVERIFY(!m_skin->isSliding());
}

void TestToolbar::slideRestartsFromTheNewDirectionsStart_data()
{
    QTest::addColumn<bool>("firstShow");
    QTest::addColumn<qreal>("restartY");
    QTest::addColumn<qreal>("target");
    QTest::newRow("hide during show starts at the resting place") << true << 745.0 << 800.0;
    QTest::newRow("show during hide starts below the edge") << false << 800.0 << 745.0;
}

// Reverses a slide after two frames, with the bar at 758.75 on its way up or 786.25 on its way
// down. The new slide does not go on from there: the bar jumps to where that direction starts, 745
// for a hide and 800 for a show.
void TestToolbar::slideRestartsFromTheNewDirectionsStart()
{
    QFETCH(bool, firstShow);
    QFETCH(qreal, restartY);
    QFETCH(qreal, target);
    make();
    if (!firstShow) {
        show(QStringLiteral("homeLabel"));
        finishSlide();
        hide();
    } else {
        show(QStringLiteral("homeLabel"));
    }
    m_skin->pauseFrames();
    m_skin->loop();
    m_skin->loop();
    firstShow ? hide() : show(QStringLiteral("tourLabel"));
    m_skin->pauseFrames();
    QVERIFY(m_skin->isSliding());
    QCOMPARE(m_bar->y(), restartY);
    QCOMPARE(m_skin->targetY(), target);
    // More than one frame shows that the bar slid to the target and was not simply put there.
    QVERIFY(finishSlide() > 1);
    QCOMPARE(m_bar->y(), target);
    QCOMPARE(m_bar->isVisible(), !firstShow);
}

void TestToolbar::showWhileShownOnlyMovesTheMark()
{
    make();
    show(QStringLiteral("homeLabel"));
    finishSlide();
    show(QStringLiteral("tourLabel"));
    QVERIFY(!m_skin->isSliding());
    QCOMPARE(m_bar->y(), 745.0);
    // The current button is the disabled one, so moving the mark has to enable the old button as
    // well as disable the new.
    QVERIFY(m_bar->button(QStringLiteral("homeLabel"))->isEnabled());
    QVERIFY(!m_bar->button(QStringLiteral("tourLabel"))->isEnabled());
    QCOMPARE(m_bar->currentButton(), QStringLiteral("tourLabel"));
}

void TestToolbar::secondHideChangesNothing()
{
    make();
    show(QStringLiteral("homeLabel"));
    finishSlide();
    hide();
    finishSlide();
    // The bar is already down, so this must neither start a slide nor make the bar visible again.
    hide();
    QVERIFY(!m_skin->isSliding());
    QVERIFY(!m_bar->isVisible());
    QCOMPARE(m_bar->y(), 800.0);
}

// current is the button expected to be marked, empty where none is. The camera is a known button
// and still never takes the mark.
void TestToolbar::changeButtonStateMarks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("current");
    QTest::newRow("home") << QStringLiteral("homeLabel") << QStringLiteral("homeLabel");
    QTest::newRow("pics") << QStringLiteral("picsLabel") << QStringLiteral("picsLabel");
    QTest::newRow("site screen: none") << QString() << QString();
    QTest::newRow("unknown name: none") << QStringLiteral("nothing") << QString();
    QTest::newRow("camera: never current") << QStringLiteral("cameraLabel") << QString();
}

void TestToolbar::changeButtonStateMarks()
{
    QFETCH(QString, name);
    QFETCH(QString, current);
    make();
    // Start from a state that every case must overwrite.
    for (QQuickItem *b : m_bar->buttons()) {
        b->setEnabled(false);
        b->setOpacity(0.4);
        b->setProperty("labelColor", QColor(Qt::gray));
    }
    m_bar->changeButtonState(name, false);
    for (QQuickItem *b : m_bar->buttons()) {
        // Where current is empty no object name equals it, so all the buttons are expected to be
        // enabled.
        QCOMPARE(b->isEnabled(), b->objectName() != current);
        QCOMPARE(b->opacity(), 1.0);
        QCOMPARE(b->property("labelColor").value<QColor>(), QColor(0xFF, 0xFF, 0xFF));
    }
    QCOMPARE(m_bar->currentButton(), current);
}

void TestToolbar::labelsAreFilledOnceAtTheFirstShow()
{
    make();
    useLanguage(LanguagesVo::ENGLISH);
    QVERIFY(!m_bar->labelAdded());
    show(QStringLiteral("homeLabel"));
    const QStringList english = {QStringLiteral("Home"), QStringLiteral("Map"), QStringLiteral("Camera"),
                                 QStringLiteral("Tours"), QStringLiteral("Pics")};
    QStringList labels;
    for (QQuickItem *b : m_bar->buttons())
        labels.append(b->property("text").toString());
    QCOMPARE(labels, english);
    QCOMPARE(m_bar->button(QStringLiteral("mapLabel"))->property("accessibleName").toString(), QStringLiteral("Map"));

    // A later language and later shows leave the labels as they were first filled.
    finishSlide();
    // The second table is registered with the bar already labelled. Neither another show nor a
    // direct addLabel() may fill the labels again.
    useLanguage(LanguagesVo::SWEDISH);
    hide();
    finishSlide();
    show(QStringLiteral("tourLabel"));
    m_bar->addLabel();
    labels.clear();
    for (QQuickItem *b : m_bar->buttons())
        labels.append(b->property("text").toString());
    QCOMPARE(labels, english);
}

void TestToolbar::labelsAreEmptyWithoutLanguage()
{
    make();
    show(QStringLiteral("homeLabel"));
    // The flag records that the filling was done, not that it found any texts.
    QVERIFY(m_bar->labelAdded());
    for (QQuickItem *b : m_bar->buttons()) {
        QCOMPARE(b->property("text").toString(), QString());
        // Still named for assistive technology.
        QCOMPARE(b->property("accessibleName").toString(), b->objectName());
    }
}

// The padding is 5 at 160 dpi and grows with the dpi without rounding: 240 gives 7.5. At 320 it is
// 10 device pixels, which density 2 makes 5 logical ones.
void TestToolbar::adjustPaddingSpreadsButtons_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("density");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("padding");
    QTest::newRow("160") << 160 << 1.0 << 480.0 << 5.0;
    QTest::newRow("240 device pixels: 7.5, not rounded") << 240 << 1.0 << 600.0 << 7.5;
    QTest::newRow("320 at density 2") << 320 << 2.0 << 375.0 << 5.0;
}

void TestToolbar::adjustPaddingSpreadsButtons()
{
    QFETCH(int, dpi);
    QFETCH(double, density);
    QFETCH(qreal, width);
    QFETCH(qreal, padding);
    make(dpi, density, width, 700);
    // One wide button must not disturb the even spread.
    m_bar->button(QStringLiteral("cameraLabel"))->setImplicitWidth(m_bar->height() * 2);
    m_bar->adjustPadding();
    const QList<QQuickItem *> list = m_bar->buttons();
    QCOMPARE(m_bar->padding(), padding);
    QCOMPARE(list.first()->x(), padding);
    QCOMPARE(list.last()->x() + list.last()->width(), width - padding);
    qreal sum = 0;
    for (QQuickItem *b : list) {
        QVERIFY(b->width() >= b->height());
        QCOMPARE(b->height(), m_bar->height());
        sum += b->width();
    }
    // What is left after both paddings and the buttons, shared among the four gaps. At 480 wide
    // with padding 5, buttons and gaps have 470 between them.
    const qreal gap = (width - 2 * padding - sum) / 4;
    for (int i = 1; i < list.size(); ++i)
        QCOMPARE(list[i]->x() - (list[i - 1]->x() + list[i - 1]->width()), gap);
    // A new width is a new measuring pass.
    m_root->setProperty("width", width + 100);
    QCOMPARE(list.last()->x() + list.last()->width(), width + 100 - padding);
}

void TestToolbar::pressSendsToolClicked()
{
    make();
    NotificationRecorder::bind(ApplicationFacade::getInstance(), ApplicationNotification::TOOL_CLICKED);
    // Raises each button's clicked signal by name, so no shown window or mouse event is needed.
    for (const QString &name : Toolbar::buttonsArray)
        QMetaObject::invokeMethod(m_bar->button(name), "clicked");
    // Checked before the loop, which reads five entries by index. They must come in the order of
    // the presses.
    QCOMPARE(NotificationRecorder::received().size(), 5);
    for (int i = 0; i < 5; ++i) {
        const Notification &n = NotificationRecorder::received().at(i);
        QCOMPARE(n.getName(), ApplicationNotification::TOOL_CLICKED);
        QCOMPARE(n.getBody().value<ToolClickBody>().toolId, Toolbar::buttonsArray.at(i));
    }
}

void TestToolbar::destroyStopsPresses()
{
    make();
    // Bound as in the test above, so that a notification would be recorded if one were sent;
    // without it the zero below would prove nothing.
    NotificationRecorder::bind(ApplicationFacade::getInstance(), ApplicationNotification::TOOL_CLICKED);
    m_bar->destroy();
    QMetaObject::invokeMethod(m_bar->button(QStringLiteral("homeLabel")), "clicked");
    QCOMPARE(NotificationRecorder::received().size(), 0);
}

// make() is not called, so there is no skin for the static calls to reach. The test passes when
// both simply return. The first check also confirms that earlier tests left no skin behind.
void TestToolbar::eventWithoutWindowIsIgnored()
{
    QVERIFY(!ApplicationSkin::instance());
    Toolbar::showToolBar(QStringLiteral("homeLabel"));
    Toolbar::hideToolBar();
}

void TestToolbar::eventCopyKeepsItsFields()
{
    ToolbarEvent event(ToolbarEvent::SHOW_TOOLBAR, true, true);
    event.setClickedButtonName(QStringLiteral("mapLabel"));
    const ToolbarEvent copy = event.clone();
    QCOMPARE(copy.type(), QStringLiteral("showToolBar"));
    QVERIFY(copy.bubbles());
    QVERIFY(copy.cancelable());
    QCOMPARE(copy.clickedButtonName(), QStringLiteral("mapLabel"));
    // An event made without a button name carries an empty one, as a hide does.
    QCOMPARE(ToolbarEvent(ToolbarEvent::HIDE_TOOLBAR).clickedButtonName(), QString());
}

// QTEST_MAIN supplies the application object that the QML engine and the items need, and runs the
// private slots in the order they are declared.
QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
