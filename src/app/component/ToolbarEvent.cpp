/*
 * Stores an event's fields and hands it, by direct call, to the current application skin if there
 * is one.
 */
#include "ToolbarEvent.h"

#include "app/skins/ApplicationSkin.h"

ToolbarEvent::ToolbarEvent(QString type, bool bubbles, bool cancelable)
    : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable)
{
}

void ToolbarEvent::dispatch(const ToolbarEvent &event)
{
    if (ApplicationSkin *skin = ApplicationSkin::instance())
        skin->handleToolbarEvent(event);
}
