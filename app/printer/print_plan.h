#pragma once
// Which labels one print makes and in which order: the label numbers rendered, and how many
// times the whole sequence is sent (copies of a spreadsheet label are collated: 1…n, 1…n, …).
#include "printer/index_page_model.h"

#include <QList>

struct PrintPlan {
    int first = 1;       // first label number rendered
    int last = 0;        // last label number rendered; last < first: nothing to print
    qint64 passes = 1;   // times the sequence first…last is sent
    bool numbered = false;  // each label number is rendered with its serial index / data row
    bool headerFlag = true; // label k reads data row k (on) or k − 1 (off)

    qint64 labelCount() const { return last >= first ? qint64(last) - first + 1 : 0; }
    qint64 total() const { return labelCount() * passes; }
    // The label number of job `k` (0-based) of the print.
    int labelOfJob(qint64 k) const { return first + int(k % labelCount()); }
    // The data row that label number `label` reads.
    int dataRowOf(int label) const { return headerFlag ? label : label - 1; }

    // `range`: the label numbers of the print range (consecutive, ascending).
    static PrintPlan make(const IndexPageModel& state, const QList<int>& range, bool hasSerialOrExcel, bool hasExcel,
                          bool headerFlag);
    bool operator==(const PrintPlan&) const = default;
};

// The number of labels a print makes: copies × range for a spreadsheet label, else the copies
// (range `all`) or the range's length.
qint64 getPrintTotle(const IndexPageModel& state, const QList<int>& range, bool hasExcel);
