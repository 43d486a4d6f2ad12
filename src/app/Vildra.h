#pragma once

#include "lib/view/ViewNavigator.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class Platform;
class WaitingPictureSender;
class QQmlEngine;
class QJSEngine;

// The application object: names the first view, owns (through the window) the navigator,
// starts the hub and the location service, and saves the state whenever the app leaves the
// foreground. The window reads the device's layout from it.
class Vildra : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ViewNavigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)
    Q_PROPERTY(QUrl firstView READ firstView CONSTANT)
    // What the window shows until the first view is made: the artwork for high-density screens.
    Q_PROPERTY(QUrl splashPicture READ splashPicture CONSTANT)
    Q_PROPERTY(QString deviceName READ deviceName CONSTANT)
    Q_PROPERTY(int applicationDpi READ applicationDpi CONSTANT)
    Q_PROPERTY(double dpiScale READ dpiScale CONSTANT)
    Q_PROPERTY(double densityFactor READ densityFactor CONSTANT)
    Q_PROPERTY(double unit READ unit CONSTANT)
    Q_PROPERTY(int windowWidth READ windowWidth CONSTANT)
    Q_PROPERTY(int windowHeight READ windowHeight CONSTANT)
    // On a phone-sized screen the window fills it; elsewhere it is the profile's window.
    Q_PROPERTY(bool fullScreen READ fullScreen CONSTANT)
    // The window's edges the system draws over, and the least side of a control's hit area.
    Q_PROPERTY(int safeTop READ safeTop CONSTANT)
    Q_PROPERTY(int safeBottom READ safeBottom CONSTANT)
    Q_PROPERTY(int minimumTouchTarget READ minimumTouchTarget CONSTANT)
    Q_PROPERTY(double sideMargin READ sideMargin CONSTANT)
    // The window has shown its first frame: what that frame does not need loads from here on.
    Q_PROPERTY(bool firstFrameShown READ firstFrameShown NOTIFY firstFrameShownChanged)
public:
    explicit Vildra(Platform *platform, QObject *parent = nullptr);
    ~Vildra() override;

    static Vildra *instance();
    static Vildra *create(QQmlEngine *, QJSEngine *);

    // Where a view name's QML file lives in the resources.
    static QUrl viewUrl(const QString &fileBaseName);
    // A built-in SVG shown as a plain image, through the picture cache (CachedSvgImageProvider).
    Q_INVOKABLE QUrl svgPicture(const QUrl &source) const;

    // A text of the chosen language's table, for what no screen's mediator serves (the desktop's
    // file dialog); empty before a language has been chosen.
    Q_INVOKABLE QString label(const QString &key) const;

    // "The application has been created": sends "initializeApp" and starts the location service.
    void start();

    ViewNavigator *navigator() const { return m_navigator; }
    bool firstFrameShown() const { return m_firstFrameShown; }
    void setNavigator(ViewNavigator *navigator);

    QUrl firstView() const { return viewUrl(QStringLiteral("DeveloperView")); }
    static QUrl splashPicture() { return QUrl(QStringLiteral("qrc:/assets/images/ui/splash.png")); }
    QString deviceName() const;
    int applicationDpi() const;
    // Sizes are written for 160 DPI: a size in device pixels is size × dpiScale, and in the
    // window's logical pixels size × unit.
    double dpiScale() const { return applicationDpi() / 160.0; }
    double densityFactor() const;
    double unit() const { return dpiScale() / densityFactor(); }
    int windowWidth() const;
    int windowHeight() const;
    bool fullScreen() const;
    int safeTop() const;
    int safeBottom() const;
    int minimumTouchTarget() const;
    // The one distance between the window's sides and what the screens show (logical pixels):
    // lists, panels and buttons line up at it on every screen.
    static constexpr double SIDE_MARGIN = 14;
    double sideMargin() const { return SIDE_MARGIN * unit(); }

    // The first start, when there is no usable data.json: an iPhone keeps the private directory
    // out of its backups, then the language screen is shown (pushed directly, not recorded).
    void beginFirstStart();

    // Follows Qt's application state: leaving the active state saves; the waiting pictures are
    // sent only while active.
    void handleApplicationState(Qt::ApplicationState state);

signals:
    void navigatorChanged();
    // Qt's application state has left "active" (the app goes to the background or is covered).
    void leftForeground();
    void firstFrameShownChanged();

private:
    Platform *m_platform;
    QPointer<ViewNavigator> m_navigator;
    WaitingPictureSender *m_sender = nullptr;
    Qt::ApplicationState m_state = Qt::ApplicationActive;
    bool m_firstFrameShown = false;
};
