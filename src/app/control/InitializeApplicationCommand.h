#pragma once

#include "lib/hub/Command.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QJsonObject>

#include <optional>

// Start-up and persistence: nothing on "initializeApp", loads data.json on
// "loadPersistedData" and writes it on "savePersistedData".
//
// The load reads the file on a worker thread and applies it on the hub's thread; the command
// stays alive until then. The start-up view only sends the load for a file it has found usable.
// Should the file vanish or be damaged in the short time before the read, the load moves it
// aside (kept under a time-stamped name) and the start goes on as a first start: the language
// screen, with no notification sent and no model built.
class InitializeApplicationCommand : public Command
{
    Q_OBJECT
public:
    void execute(const Notification &notification) override;

private:
    void load();
    void loaded();
    // Puts a parsed data.json into the hub: the language (which builds the model), then the
    // pictures, the site flags and the persisted object itself.
    void apply(QJsonObject data);
    // Hands data.json, the current model's state, to the background writer; does nothing when
    // the model is not there yet.
    void save();

    QFutureWatcher<std::optional<QByteArray>> *m_read = nullptr;
};
