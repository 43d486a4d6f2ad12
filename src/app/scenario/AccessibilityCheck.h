#pragma once

#include <QStringList>

class QQuickItem;
class QQuickWindow;

// Looks over what a window shows now, as a visitor with a screen reader and a finger would: every
// control that takes presses must say what it does and be large enough to hit. The answer lists
// each control that falls short, one line each; empty when all hold.
class AccessibilityCheck
{
public:
    // With `texts` (every text of the chosen language table), a name must also be made of them.
    static QStringList problems(QQuickWindow *window, double minimumTarget, const QStringList &texts = {});

    // Whether a spoken name is made only of the table's texts, whole words each (a text with
    // %1 … stands for its filled-in form), joined by numbers, spaces and punctuation: a name
    // written into the code in one language is heard in the other.
    static bool madeOfTexts(const QString &name, const QStringList &texts);

    // The name a screen reader says for this control: its own, or that of the item it sits in
    // (a press area inside a drawn button). Empty when neither has one.
    static QString spokenName(QQuickItem *item);

    // Whether the item is a control a visitor presses, not a surface that scrolls or blocks.
    static bool isControl(const QQuickItem *item);

    // Whether the item is a button to a screen reader whose presses a layer above it takes (a
    // map marker, hit-tested by its marker layer): it needs a name; its target is the layer's.
    static bool isScreenReaderButton(const QQuickItem *item);
};
