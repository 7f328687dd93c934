#pragma once
// The outcome of one print: how many jobs the printing service took and finished, and the label
// numbers whose jobs failed, with the reasons.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// Why a label was not printed.
enum class PrintProblem {
    notDrawn,        // the label could not be drawn
    refused,         // the printer did not take the job
    printerStopped,  // the printer is stopped (its jobs are cancelled)
    printerGone,     // the printer is no longer known to the service
    jobCancelled,    // cancelled at the printer
    jobAborted,      // the printer gave the job up
    jobLost,         // the service forgot the job before it was seen printing
};

struct PrintFailure {
    PrintProblem why;
    QList<int> labels;  // label numbers, in job order
    QString element;    // the element that could not be drawn, and why (notDrawn only)
    bool operator==(const PrintFailure&) const = default;
};

struct PrintReport {
    qint64 total = 0;      // jobs the print was to send
    qint64 accepted = 0;   // jobs the service took
    qint64 completed = 0;  // jobs the service finished
    bool numbered = false; // label numbers tell the labels apart (else every job is the same label)
    QList<int> failedLabels;   // label number of each failed or refused job, in job order
    QList<PrintFailure> failures;  // the same labels by reason, reasons first seen first
    qint64 waiting = 0;    // jobs still queued when the printer stopped answering for too long
    QList<int> waitingLabels;  // their label numbers; they stay queued and print once it answers
    QStringList problems;  // distinct reasons in the service's words, first seen first (for the log)
    QString error;         // why the print did not start; nothing was sent

    bool ok() const { return error.isEmpty() && failedLabels.isEmpty() && waiting == 0 && completed == total; }
};

Q_DECLARE_METATYPE(PrintReport)
