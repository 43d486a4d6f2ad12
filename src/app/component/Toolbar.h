#pragma once

#include "app/skins/PaintedSkin.h"

#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The bottom toolbar: five buttons along the lower edge of the window that switch between the
// main screens and start taking a picture. The application skin places and slides it; screens
// reach it only through ToolbarEvent (showToolBar()/hideToolBar() below). A press sends
// "toolClicked" with the button's name as `toolId`.
class Toolbar : public PaintedSkin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int applicationDpi READ applicationDpi WRITE setApplicationDpi NOTIFY metricsChanged)
    Q_PROPERTY(double densityFactor READ densityFactor WRITE setDensityFactor NOTIFY metricsChanged)
    Q_PROPERTY(bool labelAdded READ labelAdded NOTIFY labelAddedChanged)
    Q_PROPERTY(QString currentButton READ currentButton NOTIFY currentButtonChanged)
public:
    // Each name is at once the button's name and id, its style name and its label's language key.
    static inline const QStringList buttonsArray = {QStringLiteral("homeLabel"), QStringLiteral("mapLabel"),
                                                    QStringLiteral("cameraLabel"), QStringLiteral("tourLabel"),
                                                    QStringLiteral("picsLabel")};
    static inline const QString STYLE_NAME = QStringLiteral(".toolbar");
    static inline const QUrl BUTTON_FILE = QUrl(QStringLiteral("qrc:/Vildra/app/component/ToolbarButton.qml"));

    explicit Toolbar(QQuickItem *parent = nullptr);
    ~Toolbar() override;

    // The toolbar of the window, or none before the window exists.
    static Toolbar *instance();
    // What a screen calls when it becomes active: show the toolbar with its own button marked
    // (empty: no button is current), or hide it. Safe to call when there is no window.
    static void showToolBar(const QString &buttonName = {});
    static void hideToolBar();

    // The label of a language key in the current language table; empty when none is chosen.
    static QString languageLabel(const QString &key);

    int applicationDpi() const { return m_dpi; }
    void setApplicationDpi(int dpi);
    double densityFactor() const { return m_density; }
    void setDensityFactor(double factor);

    // The five buttons in the order of buttonsArray (none when no QML engine made this item).
    QList<QQuickItem *> buttons() const;
    QQuickItem *button(const QString &name) const;
    bool labelAdded() const { return m_labelAdded; }
    QString currentButton() const { return m_current; }

    // Fills the labels from the current language, once: later calls do nothing.
    void addLabel();
    // Marks the button named `name` as current (not pressable); every other one is pressable.
    // `flag` is accepted for the callers' sake and not used.
    void changeButtonState(const QString &name, bool flag = true);
    // Spreads the buttons evenly between the side paddings.
    void adjustPadding();
    // Stops listening to the buttons' presses.
    void destroy();
    // Sends "toolClicked" for the named button.
    void handleButtonClick(const QString &name);

    // Side padding and gap in logical pixels, as the last adjustPadding() set them.
    qreal padding() const;
    qreal gap() const { return m_gap; }

    void paint(QPainter *painter) override;

signals:
    void metricsChanged();
    void labelAddedChanged();
    void currentButtonChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private slots:
    void onButtonClicked();

private:
    void createButtons();

    QList<QPointer<QQuickItem>> m_buttons;
    QList<QMetaObject::Connection> m_clickConnections;
    int m_dpi = 160;
    double m_density = 1.0;
    bool m_labelAdded = false;
    QString m_current;
    qreal m_gap = 0;
};
