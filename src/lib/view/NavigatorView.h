#pragma once

#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// A screen that lives in the ViewNavigator: it knows whether it is the active view, what data
// it was shown with, and whether it stays alive under the views pushed over it.
class NavigatorView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(QVariant viewData READ viewData WRITE setViewData NOTIFY viewDataChanged)
    Q_PROPERTY(DestructionPolicy destructionPolicy READ destructionPolicy WRITE setDestructionPolicy NOTIFY
                   destructionPolicyChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool actionBarVisible READ actionBarVisible WRITE setActionBarVisible NOTIFY actionBarVisibleChanged)
    // The height of the screen's own controls along its lower edge (a viewer's action bar, a
    // camera's buttons): short notices keep clear of them.
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setBottomInset NOTIFY bottomInsetChanged)
public:
    // Auto: destroyed as soon as it stops being the active view. Never: kept, with its state,
    // under the views pushed over it.
    enum DestructionPolicy { Auto, Never };
    Q_ENUM(DestructionPolicy)

    explicit NavigatorView(QQuickItem *parent = nullptr);

    bool isActive() const { return m_active; }
    // Called by the navigator when a move ends.
    virtual void setActive(bool active);

    QVariant viewData() const { return m_viewData; }
    void setViewData(const QVariant &data);

    DestructionPolicy destructionPolicy() const { return m_policy; }
    void setDestructionPolicy(DestructionPolicy policy);

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    bool actionBarVisible() const { return m_actionBarVisible; }
    void setActionBarVisible(bool visible);

    qreal bottomInset() const { return m_bottomInset; }
    void setBottomInset(qreal inset);

signals:
    void activeChanged();
    void activated();
    void deactivated();
    void viewDataChanged();
    void destructionPolicyChanged();
    void titleChanged();
    void actionBarVisibleChanged();
    void bottomInsetChanged();

private:
    bool m_active = false;
    QVariant m_viewData;
    DestructionPolicy m_policy = Auto;
    QString m_title;
    bool m_actionBarVisible = true;
    qreal m_bottomInset = 0;
};
