#pragma once

#include "InputError.h"

#include <QString>

#include <memory>

class FolderDataSet;
class QWidget;

// Reads a data folder on a thread of its own while the window waits for it
// in an event loop: the busy cursor at once and, once the read has taken
// half a second, a progress dialog whose "Скасувати" abandons it (the read
// then ends unseen and its tables are dropped).
class FolderReadProgress final
{
public:
    enum class Outcome
    {
        Read,
        Refused,
        Cancelled
    };

    static constexpr int kDialogDelayMs = 500;

    FolderReadProgress() = delete;

    // The outcome; `set` holds the tables after Read, `refusal` the reason
    // after Refused.
    static Outcome run(QWidget* parent, const QString& folder, std::unique_ptr<FolderDataSet>& set,
                       datagen::InputError& refusal);
};
