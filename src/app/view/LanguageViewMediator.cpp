#include "LanguageViewMediator.h"

#include "app/ApplicationNotification.h"
#include "app/Language.h"
#include "app/model/proxy/LanguagesVo.h"
#include "lib/hub/Facade.h"
#include "lib/util/IndicatorManager.h"
#include "lib/view/MediatedView.h"

LanguageViewMediator::LanguageViewMediator(QQuickItem *view) : Mediator(NAME, view) {}

MediatedView *LanguageViewMediator::view() const
{
    return qobject_cast<MediatedView *>(getViewComponent());
}

QString LanguageViewMediator::heading() const
{
    return Language::languageLabel;
}

void LanguageViewMediator::onRegister()
{
    m_languages.setRows({
        QVariantMap{{QStringLiteral("id"), LanguagesVo::SWEDISH}, {QStringLiteral("title"), SWEDISH_NAME}},
        QVariantMap{{QStringLiteral("id"), LanguagesVo::ENGLISH}, {QStringLiteral("title"), ENGLISH_NAME}},
    });
    MediatedView *v = view();
    if (!v)
        return;
    connect(v, &MediatedView::action, this, &LanguageViewMediator::onViewAction);
    // A view dropped without leaving the screen first must not leave its mediator behind.
    connect(v, &QObject::destroyed, this, [this] { leave(); });
    v->setProperty("mediator", QVariant::fromValue(this));
}

void LanguageViewMediator::onViewAction(const MediatedEvent &event)
{
    if (event.property().toBool())
        IndicatorManager::removeBusyIndicator();
    else
        leave();
}

void LanguageViewMediator::leave()
{
    MediatedView *v = view();
    if (v && v->destructionPolicy() == NavigatorView::Never)
        return;
    if (v)
        disconnect(v, nullptr, this, nullptr);
    if (facade() && facade()->retrieveMediator(NAME) == this)
        facade()->removeMediator(NAME);
}

void LanguageViewMediator::select(int index)
{
    const QVariantMap row = m_languages.rowAt(index).toMap();
    // Only a change of selection counts: a second tap on the chosen row while the home
    // screen slides in would build the model and write data.json again.
    if (row.isEmpty() || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
    sendNotification(ApplicationNotification::SET_LANGUAGE,
                     QVariantMap{{QStringLiteral("language"), row.value(QStringLiteral("id"))},
                                 {QStringLiteral("writeToFile"), true}});
}
