#pragma once
#include <QString>
class Park { public: bool load(const QString &, const QString &, QString *e) { *e = "no data yet"; return false; } };
