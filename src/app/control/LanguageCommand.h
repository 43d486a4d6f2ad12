#pragma once

#include "app/model/vo/Text.h"
#include "lib/hub/Command.h"

#include <QPointer>

class Content;
class LanguagesVo;

// "setLanguage" with {language, writeToFile}: selects the text table, writes the first
// data.json when asked, builds every model list anew from the content tables with the texts
// of that language, and asks for the home screen.
class LanguageCommand : public Command
{
    Q_OBJECT
public:
    static inline const QString REWARD_IMAGE = QStringLiteral("assets/images/reward/complete_icon.png");

    void execute(const Notification &notification) override;

    // The text under the key in the table selected by this command; absent when the table
    // lacks the key or holds something other than a text there.
    Text getLabel(const QString &key) const;

    // A decimal text (or a JSON number) as a real; anything else is not-a-number.
    static double toReal(const QVariant &value);

private:
    void fetchSites(const Content &content);
    void fetchTours(const Content &content);
    void fetchRewards();
    void fetchMapCoordinateInfo(const Content &content);

    // The table this command registered; the hub owns it.
    QPointer<LanguagesVo> m_languages;
};
