#pragma once

#include <QString>

// What a screen asks of the bottom toolbar when it becomes active: show it with the screen's
// own button marked as current ("showToolBar", with the button's name, or empty when no button
// belongs to the screen), or hide it ("hideToolBar"). Screens send it through dispatch(); the
// application skin, which owns the toolbar, handles it.
class ToolbarEvent
{
public:
    static inline const QString SHOW_TOOLBAR = QStringLiteral("showToolBar");
    static inline const QString HIDE_TOOLBAR = QStringLiteral("hideToolBar");
    // Declared for completeness; nothing sends or handles it.
    static inline const QString BUTTON_CLICK = QStringLiteral("buttonClick");

    explicit ToolbarEvent(QString type, bool bubbles = false, bool cancelable = false);

    const QString &type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

    const QString &clickedButtonName() const { return m_clickedButtonName; }
    void setClickedButtonName(const QString &name) { m_clickedButtonName = name; }

    ToolbarEvent clone() const { return *this; }

    // Hands the event to the window's application skin; does nothing while there is none
    // (before the window exists, or in tests of a screen alone).
    static void dispatch(const ToolbarEvent &event);

private:
    QString m_type;
    bool m_bubbles;
    bool m_cancelable;
    QString m_clickedButtonName;
};
