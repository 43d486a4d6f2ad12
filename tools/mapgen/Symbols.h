#pragma once

#include <QString>
#include <QStringList>

// The SVG symbols and furniture: theme symbols, completion marks, avatar, toolbar icons,
// flags, home-menu icons, list furniture, award, logos, tour icons, background, splash.
namespace Symbols {

// Writes every symbol under assets/images/; returns the relative paths written.
QStringList generate();

} // namespace Symbols
