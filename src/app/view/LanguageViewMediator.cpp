#include "LanguageViewMediator.h"

#include "app/ApplicationNotification.h"
#include "app/Language.h"
#include "app/model/LanguageChoiceBody.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/util/OverlayNames.h"

LanguageViewMediator::LanguageViewMediator(QQuickItem *view) : ScreenMediator(NAME, view) {}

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
    // No table is chosen yet: the window's overlays speak both languages meanwhile.
    OverlayNames::apply(nullptr);
    attachToView();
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
                     QVariant::fromValue(LanguageChoiceBody{row.value(QStringLiteral("id")).toString(), true}));
}
