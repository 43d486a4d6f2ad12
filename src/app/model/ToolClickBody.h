#pragma once

#include <QMetaType>
#include <QString>

// "toolClicked": the toolbar button pressed, by its label key ("mapLabel", ...).
struct ToolClickBody {
    QString toolId;
};

Q_DECLARE_METATYPE(ToolClickBody)
