#pragma once

#include "ScreenMediator.h"
#include "app/view/ViewCatalog.h"

#include <QLocale>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MediatedView;
class QQuickItem;

// The information screen's mediator: the page title and six texts of "infoText", the six
// symbols and the spacing of ".infoScreen", and the back button, which goes back exactly as
// the device's back key does.
class InfoViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the information screen")
    Q_PROPERTY(QStringList texts READ texts CONSTANT)
    Q_PROPERTY(QVariantList icons READ icons CONSTANT)
    // Beneath each symbol, what it stands for, in the order of the icons.
    Q_PROPERTY(QStringList iconCaptions READ iconCaptions CONSTANT)
    Q_PROPERTY(QString backLabel READ backLabel CONSTANT)
    Q_PROPERTY(qreal groupPadding READ groupPadding CONSTANT)
    Q_PROPERTY(qreal gap READ gap CONSTANT)
    Q_PROPERTY(qreal itemPadding READ itemPadding CONSTANT)
    // "Read aloud when I arrive": shown only where the device can speak the language.
    Q_PROPERTY(QString readAloudLabel READ readAloudLabel CONSTANT)
    Q_PROPERTY(bool speechAvailable READ speechAvailable NOTIFY speechAvailableChanged)
    Q_PROPERTY(bool readAloudOnArrival READ readAloudOnArrival NOTIFY readAloudOnArrivalChanged)
public:
    static inline const QString NAME = QLatin1String(ViewCatalog::INFO.mediator);
    static inline const QString STYLE_NAME = QStringLiteral(".infoScreen");
    // The style property of each of the six images, in the order of the page.
    static inline const QStringList ICON_PROPERTIES = {QStringLiteral("icon0"), QStringLiteral("icon1"),
                                                       QStringLiteral("icon5"), QStringLiteral("icon2"),
                                                       QStringLiteral("icon3"), QStringLiteral("icon4")};
    static constexpr int LABEL_COUNT = 6;

    explicit InfoViewMediator(QQuickItem *view);

    // The texts of label0 … label5 (entries 1 to 6 of "infoText"); absent entries are empty.
    QStringList texts() const { return m_texts; }
    // The six images as URLs, in page order.
    QVariantList icons() const { return m_icons; }
    QStringList iconCaptions() const { return m_iconCaptions; }
    QString backLabel() const { return m_backLabel; }
    // In logical pixels.
    qreal groupPadding() const;
    qreal gap() const;
    qreal itemPadding() const;

    QString readAloudLabel() const { return m_readAloudLabel; }
    bool speechAvailable() const;
    bool readAloudOnArrival() const;
    // The setting's switch: kept in data.json at once.
    Q_INVOKABLE void setReadAloudOnArrival(bool on);

    // The back button: goes back once; later presses of the same button do nothing.
    Q_INVOKABLE void back();

    void onRegister() override;

signals:
    void speechAvailableChanged();
    void readAloudOnArrivalChanged();

private:
    void activated() override;
    qreal styleSize(const QString &property) const;

    QStringList m_texts;
    QVariantList m_icons;
    QStringList m_iconCaptions;
    QString m_backLabel;
    QString m_readAloudLabel;
    QLocale m_locale;
    bool m_activated = false;
    bool m_backPressed = false;
};
