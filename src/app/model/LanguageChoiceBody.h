#pragma once

#include <QMetaType>
#include <QString>

// "setLanguage": the language id to build the model in, and whether the choice is new and
// so written to data.json (false when it was read from there).
struct LanguageChoiceBody {
    QString language;
    bool writeToFile = false;
};

Q_DECLARE_METATYPE(LanguageChoiceBody)
