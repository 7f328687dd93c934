#pragma once
// What became of one print job at the printing service.
#include <QString>

enum class PrintJobState { pending, held, processing, stopped, cancelled, aborted, completed, unknown };

// Completed, cancelled and aborted jobs change no more.
inline bool isFinalJobState(PrintJobState state)
{
    return state == PrintJobState::completed || state == PrintJobState::cancelled || state == PrintJobState::aborted;
}

struct JobSubmission {
    int jobId = 0;
    QString error;  // why the service did not accept the job
    bool busy = false;  // refused for now (the service holds too many jobs): send it again later
    bool printerGone = false;  // refused because the service does not know the printer
    bool accepted() const { return jobId > 0 && error.isEmpty(); }
};
