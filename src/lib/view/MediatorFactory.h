#pragma once

#include <QHash>
#include <QString>

#include <functional>

class Facade;
class Mediator;
class QQuickItem;

// Makes a screen's mediator from the class name its view declares in QML, and knows the hub
// the mediators are registered in. The application fills it once at start.
class MediatorFactory
{
public:
    using Creator = std::function<Mediator *(QQuickItem *view)>;

    static void registerClass(const QString &className, Creator creator);
    template <class M> static void registerClass(const QString &className)
    {
        registerClass(className, [](QQuickItem *view) -> Mediator * { return new M(view); });
    }
    static bool hasClass(const QString &className);
    static Mediator *create(const QString &className, QQuickItem *view);

    static void setFacade(std::function<Facade *()> provider);
    static Facade *facade();

private:
    static QHash<QString, Creator> &creators();
    static std::function<Facade *()> &provider();
};
