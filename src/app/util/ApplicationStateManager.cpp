/*
 * Decides what the back key does. As an event filter on the application object it takes back keys
 * before their receivers see them, and each press that is not a repeat runs
 * performBackOperation(). That calls the newest registered action or, with none left, drops the
 * top view and sends a notification to show the one below. Callers keep the two lists current
 * through registerItem() and unregisterItem(), pushView() and popView().
 */
#include "app/util/ApplicationStateManager.h"

#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaMethod>

namespace {
ApplicationStateManager *s_instance = nullptr;
constexpr int kMaxArguments = 10; // what QMetaMethod::invoke takes
}

ApplicationStateManager *ApplicationStateManager::getInstance()
{
    if (!s_instance)
        s_instance = new ApplicationStateManager();
    return s_instance;
}

void ApplicationStateManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// The filter is installed only here, so the application object must exist before the first
// getInstance(); otherwise no key events arrive.
ApplicationStateManager::ApplicationStateManager()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

ApplicationStateManager::~ApplicationStateManager()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

// Keeps each view name at most once in the list. Pushing a name already there goes back to it:
// with A, B, C, pushing B leaves A, B, and B takes the new data. Pushing the name already on top
// changes nothing, its data included.
void ApplicationStateManager::pushView(const QString &viewName, const QVariant &data)
{
    if (!m_views.isEmpty() && m_views.last().viewName == viewName)
        return;
    const int index = getViewIndex(viewName);
    if (index >= 0) {
        m_views.resize(index + 1);
        m_views[index].data = data;
        return;
    }
    m_views.append({viewName, data});
}

void ApplicationStateManager::popView()
{
    if (!m_views.isEmpty())
        m_views.removeLast();
}

int ApplicationStateManager::getViewIndex(const QString &viewName) const
{
    for (int i = 0; i < m_views.size(); ++i)
        if (m_views.at(i).viewName == viewName)
            return i;
    return -1;
}

// Compares only the method's name and argument count; whether the arguments convert to the
// parameter types is settled in invoke(). A function and owner pair can be registered once at a
// time, so a repeat is refused even with other arguments.
bool ApplicationStateManager::registerItem(const QByteArray &function, const QVariantList &arguments, QObject *owner)
{
    // An action that could never be called is refused now rather than eating a back press later.
    if (!owner || function.isEmpty() || arguments.size() > kMaxArguments)
        return false;
    bool callable = false;
    const QMetaObject *meta = owner->metaObject();
    for (int i = 0; i < meta->methodCount() && !callable; ++i)
        callable = meta->method(i).name() == function && meta->method(i).parameterCount() == arguments.size();
    if (!callable)
        return false;
    // Cleared first, so the search below compares only against entries whose owner still exists.
    dropDeadActions();
    for (const BackAction &action : std::as_const(m_actions))
        if (action.function == function && action.owner == owner)
            return false;
    m_actions.append({function, arguments, owner});
    return true;
}

bool ApplicationStateManager::unregisterItem(const QByteArray &function, QObject *owner)
{
    dropDeadActions();
    for (int i = int(m_actions.size()) - 1; i >= 0; --i) {
        if (m_actions.at(i).function == function && m_actions.at(i).owner == owner) {
            m_actions.removeAt(i);
            return true;
        }
    }
    return false;
}

// Being const, it skips entries with a null owner instead of removing them.
int ApplicationStateManager::backActionCount() const
{
    int n = 0;
    for (const BackAction &action : m_actions)
        n += !action.owner.isNull();
    return n;
}

void ApplicationStateManager::dropDeadActions()
{
    m_actions.removeIf([](const BackAction &action) { return action.owner.isNull(); });
}

void ApplicationStateManager::performBackOperation()
{
    // Without this, an entry whose owner is gone could use up the press, and invoke() would be
    // handed a null owner.
    dropDeadActions();
    if (!m_actions.isEmpty()) {
        // Off the list before the call: the action may register or unregister others.
        const BackAction action = m_actions.takeLast();
        invoke(action.owner, action.function, action.arguments);
        return;
    }
    // The last remaining view is never removed, so a press there does nothing.
    if (m_views.size() > 1) {
        m_views.removeLast();
        // A copy, because a receiver of the notification may change the view list while it is
        // being sent.
        const ViewEntry top = m_views.last();
        ApplicationFacade::getInstance()->sendNotification(ApplicationNotification::CHANGE_VIEW_WITHOUT_STATE, top.data, top.viewName);
    }
}

// Runs the first method whose name, argument count and parameter types fit, and answers false if
// none does. Going from the highest index down tries a subclass's methods before the inherited
// ones, which come first in the meta-object.
bool ApplicationStateManager::invoke(QObject *owner, const QByteArray &function, const QVariantList &arguments)
{
    const QMetaObject *meta = owner->metaObject();
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != function || method.parameterCount() != arguments.size())
            continue;
        // Each argument converted to the parameter's type; the converted copies must outlive
        // the call, so they are kept here.
        QVariantList converted;
        converted.reserve(arguments.size());
        bool fits = true;
        for (int p = 0; p < arguments.size() && fits; ++p) {
            const QMetaType type = method.parameterMetaType(p);
            QVariant value = arguments.at(p);
            // A QVariant parameter takes the argument as it is. Others are converted, so the text
            // "7" suits an int parameter, and a failed conversion moves on to the next overload.
            if (type.id() != QMetaType::QVariant)
                fits = value.convert(type);
            converted.append(value);
        }
        if (!fits)
            continue;
        // Slots beyond the given arguments stay empty, which tells QMetaMethod::invoke that they
        // are unused. The pointers are taken only after the list above is complete, since
        // appending could move its elements.
        QGenericArgument args[kMaxArguments];
        for (int p = 0; p < converted.size(); ++p) {
            const QMetaType type = method.parameterMetaType(p);
            // For a QVariant parameter the pointer must be to the variant itself; for other types,
            // to the value inside it.
            args[p] = type.id() == QMetaType::QVariant ? QGenericArgument("QVariant", &converted[p])
                                                       : QGenericArgument(type.name(), converted[p].constData());
        }
        // A direct connection finishes the call before returning, while the converted values still
        // exist.
        return method.invoke(owner, Qt::DirectConnection, args[0], args[1], args[2], args[3], args[4], args[5],
                             args[6], args[7], args[8], args[9]);
    }
    return false;
}

bool ApplicationStateManager::isBackKey(int key)
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return key == Qt::Key_Back;
#else
    // Escape stands in for the back key on platforms other than Android and iOS.
    return key == Qt::Key_Back || key == Qt::Key_Escape;
#endif
}

bool ApplicationStateManager::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted so that no shortcut takes the key; the press then comes here.
        if (isBackKey(static_cast<QKeyEvent *>(event)->key())) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isBackKey(key->key())) {
            event->accept();
            // Holding the key down goes back once, not once per repeat.
            if (!key->isAutoRepeat())
                performBackOperation();
            return true;
        }
        break;
    }
    // The release is swallowed like the press, so no receiver sees a release without its press.
    case QEvent::KeyRelease:
        if (isBackKey(static_cast<QKeyEvent *>(event)->key())) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
