#pragma once

#include <QString>

class ServiceConst
{
public:
    ServiceConst() = delete;

    // The persisted state file in the private storage directory.
    static inline const QString PERSISTED_DATA_FILE = QStringLiteral("data.json");
};
