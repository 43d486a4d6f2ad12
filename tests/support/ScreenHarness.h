#pragma once

#include "FakePlatform.h"
#include "QmlTestEngine.h"
#include "app/AppContext.h"
#include "app/ApplicationFacade.h"
#include "app/Vildra.h"
#include "lib/util/PopUpUtil.h"
#include "lib/view/MediatedView.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QtTest>

#include <functional>
#include <memory>

// What a screen's test stands on: a fake device as the app's platform, the app object, an engine
// that finds the app's QML module, and, where the screen must be laid out and drawn, a shown
// window. The app-wide objects are the app's own AppContext, so stop() takes them down as the app
// does, after the screens, and each test function starts from nothing.
class ScreenHarness
{
public:
    // `beforeApp` runs once the fake device is the app's platform and before the app object is
    // made: the place to give it a camera, or the location service its sensor.
    void start(const DeviceProfile &profile, const std::function<void(FakePlatform &)> &beforeApp = {})
    {
        start(std::make_unique<FakePlatform>(profile), beforeApp);
    }
    void start(const QString &profileName, const std::function<void(FakePlatform &)> &beforeApp = {})
    {
        start(*DeviceProfile::named(profileName), beforeApp);
    }
    // A device of the test's own kind (one that answers more than the fake does).
    void start(std::unique_ptr<FakePlatform> platform, const std::function<void(FakePlatform &)> &beforeApp = {})
    {
        m_platform = std::move(platform);
        if (beforeApp)
            beforeApp(*m_platform);
        m_context = std::make_unique<AppContext>(*m_platform);
        m_engine = std::make_unique<QQmlEngine>();
        prepareEngine(*m_engine);
    }

    // A window of `size`, shown and exposed, that the views made from now on are laid out in.
    bool showWindow(const QSize &size)
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(size);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }

    // One screen from its QML file, sized, given its data before it completes, in the window
    // when there is one. Null (with the reason logged) when the file does not load.
    MediatedView *makeView(const QString &viewClass, const QVariant &data, const QSizeF &size)
    {
        QQmlComponent component(m_engine.get(), Vildra::viewUrl(viewClass));
        auto *view = qobject_cast<MediatedView *>(component.beginCreate(m_engine->rootContext()));
        if (!view) {
            qWarning() << component.errorString();
            return nullptr;
        }
        if (m_window)
            view->setParentItem(m_window->contentItem());
        view->setSize(size);
        if (data.isValid())
            view->setViewData(data);
        component.completeCreate();
        m_views.append(view);
        return view;
    }

    void stop()
    {
        if (PopUpUtil::getInstance()->isOpen())
            PopUpUtil::getInstance()->handlePopUpEvent();
        for (const QPointer<MediatedView> &view : std::as_const(m_views))
            delete view.data();
        m_views.clear();
        m_window.reset();
        m_engine.reset();
        m_context.reset();
        m_platform.reset();
    }

    FakePlatform *platform() const { return m_platform.get(); }
    Vildra *app() const { return m_context ? &m_context->app() : nullptr; }
    AppContext *context() const { return m_context.get(); }
    QQmlEngine *engine() const { return m_engine.get(); }
    QQuickWindow *window() const { return m_window.get(); }
    Facade *hub() const { return ApplicationFacade::getInstance(); }

private:
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QList<QPointer<MediatedView>> m_views;
};
