#pragma once

class LanguagesVo;

// The names a screen reader says for the window's own overlays (the busy ring, the message
// window's close control), which the general utilities draw without knowing the park's texts:
// from the chosen table, or both tables' before a language has been chosen.
class OverlayNames
{
public:
    static void apply(const LanguagesVo *languages);
};
