#pragma once

#include <QMetaType>

// "applicationActiveState": whether the action bar takes presses (off while a message window
// is open).
struct ActionBarStateBody {
    bool enable = false;
};

Q_DECLARE_METATYPE(ActionBarStateBody)
