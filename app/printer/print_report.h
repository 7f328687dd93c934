#pragma once
// The outcome of one print: how many jobs the printing service took and finished, and the label
// numbers whose jobs failed, with the reasons.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

struct PrintReport {
    qint64 total = 0;      // jobs the print was to send
    qint64 accepted = 0;   // jobs the service took
    qint64 completed = 0;  // jobs the service finished
    QList<int> failedLabels;   // label number of each failed or refused job, in job order
    qint64 waiting = 0;    // jobs still queued when the printer stopped answering for too long
    QStringList problems;  // distinct reasons, first seen first
    QString error;         // why the print did not start; nothing was sent

    bool ok() const { return error.isEmpty() && failedLabels.isEmpty() && waiting == 0 && completed == total; }
};

Q_DECLARE_METATYPE(PrintReport)
