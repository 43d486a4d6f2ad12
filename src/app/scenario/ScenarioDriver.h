#pragma once

class ScriptedCameraFrameSource;

#include "FingerStroke.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QObject>
#include <QTimer>

#include <functional>

class AppContext;
class Platform;
class QQmlApplicationEngine;
class QQuickItem;
class Vildra;
class QQuickWindow;

// Runs a scripted session (`--scenario FILE.json`): a JSON array of steps, one verb each, run in
// turn on the live app. The process exits 0 when every step held and 1 with "step N: ..." on
// standard error at the first that did not.
class ScenarioDriver : public QObject
{
    Q_OBJECT
public:
    // Drives the app of `context` (its application object and device) through its window.
    ScenarioDriver(QQmlApplicationEngine &engine, QString file, AppContext &context, QObject *parent = nullptr);

    void start();

    // A location update for the "position" verb; the location service installs it. The answer
    // is empty on success, else what went wrong.
    using PositionHandler = std::function<QString(const QJsonObject &position)>;
    static void setPositionHandler(PositionHandler handler);

    // Visible items showing exactly this text, in the window's stacking order (tests use it too).
    static QList<QQuickItem *> findText(QQuickWindow *window, const QString &text, bool mustBeEnabled);
    static QQuickItem *findObject(QQuickWindow *window, const QString &objectName);

private:
    QString expectSpeech(const QJsonObject &want);
    void next();
    bool settled() const;
    void fail(const QString &message);
    void succeed();
    // Polls until `problem` answers empty on a still screen, or fails with its last answer.
    void pollUntil(std::function<QString()> problem, int timeoutMs);
    void pollFor(const QString &text, bool present, int timeoutMs);
    QString runStep(const QJsonObject &step, bool *async);
    QString tapItem(QQuickItem *item);
    QString swipe(const QString &direction, const QString &onObject);
    QString scrollTo(const QString &name);
    // The gestures of the map: a one-finger drag, two quick taps, a two-finger pinch, each
    // through the window as the device would deliver it.
    QString drag(const QJsonObject &args, bool fling);
    QString tapAt(const QJsonObject &args);
    // Plays one finger's path on the window, then runs the next step.
    void stroke(QList<QPointF> path, int restMs);
    // Touches on a touchscreen profile (the phones), the mouse on the desktop.
    FingerStroke::Pointer pointer() const;
    QString doubleTap(const QJsonObject &args);
    QString pinch(const QJsonObject &args);
    QPointF pointArg(const QJsonObject &args) const;
    QString sendBackKey();
    QString screenshot(const QString &file);
    QString expectDataJson(const QJsonValue &expected);
    QString expectFile(const QJsonObject &args, bool present);
    QString expectProperty(const QJsonObject &args);
    QString expectSiteFlags(const QJsonObject &args);
    QQuickWindow *window() const;
    // A picture file named in a step: absolute, or beside the scenario file.
    QString pictureFile(const QString &name) const;
    // Key presses into the item with the keyboard focus, one per character.
    QString typeText(const QString &text);
    QString importPicture(const QString &name);
    QString capturePicture(const QString &name);
    // The in-app camera shows this picture from now on.
    QString cameraFrame(const QString &name);
    // A file beside the storage directories that takes every free block of their file system
    // (a small one only), and its removal: a full phone, and room again.
    QString fillStorage();
    QString freeStorage();
    QString fillerFile() const;

    // A finger's press of a tap, a drag's pace and its rest before the lift, a fling's frames.
    static constexpr int TAP_PRESS_MS = 90;
    static constexpr double DRAG_PIXELS_PER_FRAME = 8; // 500 px/s
    static constexpr int DRAG_MIN_FRAMES = 10;
    static constexpr int DRAG_REST_MS = 150;
    static constexpr int FLING_FRAMES = 6;
    static constexpr int RESIZE_SETTLE_MS = 50;

    QQmlApplicationEngine &m_engine;
    Vildra *const m_app;
    Platform *const m_platform;
    QString m_file;
    QJsonArray m_steps;
    bool m_spokeSinceCheck = false;
    QLocale::Language m_spokenLanguage = QLocale::AnyLanguage;
    int m_index = -1;
    QTimer m_poll;
    ScriptedCameraFrameSource *m_camera = nullptr;
};
