#pragma once

#include "lib/util/DataStorage.h"

// Tells the visitor, in the message window and once a run, that data.json could not be
// written: a full storage says so, any other failure gets the general text. Every later save
// tries again by itself (each writes the whole state from the model, which keeps every change
// meanwhile), so one notice is enough; a notice that could not show (another message was open)
// is shown at the next failure instead.
class SaveFailureNotice
{
public:
    SaveFailureNotice() = delete;

    // The outcome of one write of data.json.
    static void saved(DataStorage::WriteOutcome outcome);
    // Whether the notice has been shown in this run.
    static bool told();
    // A new run (tests).
    static void reset();
};
