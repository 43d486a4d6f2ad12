#pragma once

#include "ScreenMediator.h"

#include <QtQml/qqmlregistration.h>

// The site page's mediator, as far as the page goes for now: it names the site of the view's
// body (its `site` record) and goes back.
class SiteViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the site screen")
    Q_PROPERTY(QString siteName READ siteName CONSTANT)
    Q_PROPERTY(QString backLabel READ backLabel CONSTANT)
public:
    static inline const QString NAME = QStringLiteral("SiteViewMediator");

    explicit SiteViewMediator(QQuickItem *view);

    QString siteName() const { return m_siteName; }
    QString backLabel() const { return m_backLabel; }

    // The back button: goes back once, as the device's back key does.
    Q_INVOKABLE void back();

    void onRegister() override;

private:
    void activated() override;

    QString m_siteName;
    QString m_backLabel;
    bool m_backPressed = false;
};
