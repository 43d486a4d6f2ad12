/*
 * A flag kept for the whole run decides whether a failed write still has to be reported. It is set
 * only after the popup has been asked for, so a return on the way there leaves it clear for the
 * next failure.
 */
#include "SaveFailureNotice.h"

#include "app/ApplicationFacade.h"
#include "app/model/proxy/LanguagesVo.h"
#include "lib/util/PopUpUtil.h"

namespace {
bool s_told = false;
} // namespace

void SaveFailureNotice::saved(DataStorage::WriteOutcome outcome)
{
    if (outcome == DataStorage::WriteOutcome::Written || s_told)
        return;
    PopUpUtil *window = PopUpUtil::getInstance();
    if (window->isOpen())
        return;
    // Without the language proxy there is no text to show.
    const auto *language = ApplicationFacade::getInstance()->retrieveProxy<LanguagesVo>(LanguagesVo::NAME);
    if (!language)
        return;
    const QString text = language->label(outcome == DataStorage::WriteOutcome::StorageFull ? QStringLiteral("dataSaveFullMsg")
                                                                                          : QStringLiteral("dataSaveFailedMsg"));
    window->showPopup(QString(), text, {}, {language->label(QStringLiteral("okLabel"))});
    s_told = true;
}

bool SaveFailureNotice::told()
{
    return s_told;
}

void SaveFailureNotice::reset()
{
    s_told = false;
}
