/*
 * Asks for a password twice on a terminal, or takes a single line when standard input is something
 * else. The terminal's settings are saved once; each question then switches echo off, reads a line
 * and puts the saved settings back. They live in globals because the interrupt handler, which
 * receives only the signal number, needs them too.
 */
#include "PasswordPrompt.h"

#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {
termios s_saved;
bool s_echoOff = false;

void restoreEcho()
{
    if (s_echoOff)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &s_saved);
    s_echoOff = false;
}

// Ctrl-C while echo is off must not leave the terminal blind.
void onInterrupt(int signal)
{
    restoreEcho();
    // With the default action back, raising the signal again ends the process as an ordinary
    // Ctrl-C would.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool readLine(std::string *line)
{
    line->clear();
    int c;
    while ((c = std::getchar()) != EOF && c != '\n')
        line->push_back(char(c));
    if (!line->empty() && line->back() == '\r')
        line->pop_back();
    // An empty line counts as read; only an end of input with nothing before it fails.
    return c == '\n' || !line->empty();
}

bool readHidden(const QString &prompt, std::string *line)
{
    QTextStream(stderr) << prompt << Qt::flush;
    termios quiet = s_saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // ECHONL still shows the newline of Enter, so the next output starts on its own line.
    quiet.c_lflag |= ECHONL;
    s_echoOff = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    const bool read = readLine(line);
    restoreEcho();
    return read;
}
} // namespace

bool PasswordPrompt::read(const QString &prompt, QString *password, QString *error)
{
    std::string first;
    if (!isatty(STDIN_FILENO)) {
        if (!readLine(&first)) {
            *error = QStringLiteral("no password on standard input");
            return false;
        }
        *password = QString::fromStdString(first);
        return true;
    }
    if (tcgetattr(STDIN_FILENO, &s_saved) != 0) {
        *error = QStringLiteral("cannot read the terminal");
        return false;
    }
    const auto previous = std::signal(SIGINT, onInterrupt);
    std::string second;
    const bool read = readHidden(prompt, &first) && readHidden(QStringLiteral("The same again: "), &second);
    std::signal(SIGINT, previous);
    if (!read) {
        *error = QStringLiteral("no password given");
        return false;
    }
    if (first != second) {
        *error = QStringLiteral("the two passwords differ");
        return false;
    }
    *password = QString::fromStdString(first);
    return true;
}
