#pragma once

#include "NavigatorView.h"
#include "lib/event/MediatedEvent.h"

// The base of every screen with a mediator. When the view has been created it makes its
// mediator (the class named by `mediatedClass`) and registers it in the hub; whenever the
// navigator makes it active or inactive it raises a MediatedEvent "action" first.
class MediatedView : public NavigatorView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mediatedClass READ mediatedClass WRITE setMediatedClass NOTIFY mediatedClassChanged)
    Q_PROPERTY(QList<QQuickItem *> menuItems READ menuItems WRITE setMenuItems NOTIFY menuItemsChanged)
public:
    explicit MediatedView(QQuickItem *parent = nullptr);

    QString mediatedClass() const { return m_mediatedClass; }
    void setMediatedClass(const QString &className);

    QList<QQuickItem *> menuItems() const { return m_menuItems; }
    void setMenuItems(const QList<QQuickItem *> &items);

    void setActive(bool active) override;

signals:
    void mediatedClassChanged();
    void menuItemsChanged();
    void action(const MediatedEvent &event);

protected:
    void componentComplete() override;

private:
    QString m_mediatedClass;
    QList<QQuickItem *> m_menuItems;
};
