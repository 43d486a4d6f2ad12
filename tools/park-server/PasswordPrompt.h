#pragma once

#include <QString>

// Reads a new password for the command line: from a terminal twice, without echo; otherwise
// one line of standard input (for scripts), without its line end.
class PasswordPrompt
{
public:
    PasswordPrompt() = delete;

    // False with `error` set when nothing usable was read.
    static bool read(const QString &prompt, QString *password, QString *error);
};
