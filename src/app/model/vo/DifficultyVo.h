/*
 * A plain pair of texts with setters that only store.
 */
#pragma once

#include "Text.h"

#include <QMetaType>

// A difficulty note of a tour.
class DifficultyVo
{
public:
    const Text &description() const { return m_description; }
    void setDescription(const Text &description) { m_description = description; }
    const Text &title() const { return m_title; }
    void setTitle(const Text &title) { m_title = title; }

private:
    // Both texts start present but null, so a has-value test is true from the start.
    Text m_description = QString();
    Text m_title = QString();
};

Q_DECLARE_METATYPE(DifficultyVo *)
