/*
 * Keeps a process-wide table of creator functions by class name, and one function that supplies
 * the hub. Both are function-local statics built at first use, so registering works even during
 * static initialisation.
 */
#include "MediatorFactory.h"

QHash<QString, MediatorFactory::Creator> &MediatorFactory::creators()
{
    static QHash<QString, Creator> table;
    return table;
}

std::function<Facade *()> &MediatorFactory::provider()
{
    static std::function<Facade *()> p;
    return p;
}

void MediatorFactory::registerClass(const QString &className, Creator creator)
{
    // A second registration under the same name replaces the first.
    creators().insert(className, std::move(creator));
}

bool MediatorFactory::hasClass(const QString &className)
{
    return creators().contains(className);
}

Mediator *MediatorFactory::create(const QString &className, QQuickItem *view)
{
    const auto it = creators().constFind(className);
    return it == creators().cend() ? nullptr : (*it)(view);
}

void MediatorFactory::setFacade(std::function<Facade *()> p)
{
    provider() = std::move(p);
}

Facade *MediatorFactory::facade()
{
    return provider() ? provider()() : nullptr;
}
