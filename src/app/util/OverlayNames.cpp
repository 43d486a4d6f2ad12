#include "OverlayNames.h"

#include "app/Language.h"
#include "app/model/proxy/LanguagesVo.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/PopUpUtil.h"

namespace {
const QString BUSY = QStringLiteral("busyLabel");
const QString CLOSE = QStringLiteral("closeLabel");

// Before the choice the language screen speaks both languages, Swedish first, as its prompt does.
QString bothLanguages(const QString &key)
{
    const Language tables;
    return tables.swedish().value(key).toString() + QStringLiteral(" / ") + tables.english().value(key).toString();
}
} // namespace

void OverlayNames::apply(const LanguagesVo *languages)
{
    const bool chosen = languages && languages->language();
    IndicatorManager::instance()->setSpokenName(chosen ? languages->label(BUSY) : bothLanguages(BUSY));
    PopUpUtil::getInstance()->setCloseName(chosen ? languages->label(CLOSE) : bothLanguages(CLOSE));
}
