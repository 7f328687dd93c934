/*
 * Holds the panel's range state and derives from it the label numbers to print. Changes go through
 * update() with a copy in which only the named fields differ. The two range bounds live outside
 * that state, and publishRange() turns them into the list the state carries. A row count other
 * than 0 fixes the number of labels; with 0 the copies decide it.
 */
#include "printer/index_page_vm2.h"

#include <algorithm>

QString printRangeTypeText(PrintRangeType type)
{
    switch (type) {
    case PrintRangeType::all: return QStringLiteral("PrintRangeType.all");
    case PrintRangeType::once: return QStringLiteral("PrintRangeType.once");
    case PrintRangeType::custom: return QStringLiteral("PrintRangeType.custom");
    }
    return {};
}

QString printRangeTypeKey(PrintRangeType type)
{
    switch (type) {
    case PrintRangeType::all: return QStringLiteral("all");
    case PrintRangeType::once: return QStringLiteral("currentPage");
    case PrintRangeType::custom: return QStringLiteral("customRange");
    }
    return {};
}

IndexPageVM2::IndexPageVM2(int rowCount, QList<int> positions)
    : m_rowCount(std::max(0, rowCount))
    , m_positions(std::move(positions))
{
}

IndexPageModel IndexPageVM2::build()
{
    // The bounds must be set before the list is made from them: 5 rows give 1 to 5, no spreadsheet
    // gives just 1.
    m_isExcel = m_rowCount != 0;
    m_rangeStart = 1;
    m_rangeEnd = m_isExcel ? m_rowCount : 1;
    return IndexPageModel{1, 1, 1, PrintRangeType::all, updatePrintRangeIndexs()};
}

int IndexPageVM2::pagex()
{
    return m_rowCount != 0 ? m_rowCount : state().page;
}

void IndexPageVM2::next()
{
    // Stops at the last label: with a count of 3, index 3 stays 3. The empty first argument of
    // copyWith keeps the copies.
    const int count = pagex();
    update([count](const IndexPageModel& s) { return s.copyWith({}, std::min(s.index + 1, count)); });
}

void IndexPageVM2::pre()
{
    update([](const IndexPageModel& s) { return s.copyWith({}, std::max(s.index - 1, 1)); });
}

void IndexPageVM2::indexFirst()
{
    update([](const IndexPageModel& s) { return s.copyWith({}, 1); });
}

void IndexPageVM2::indexLast()
{
    const int count = pagex();
    update([count](const IndexPageModel& s) { return s.copyWith({}, count); });
}

void IndexPageVM2::updateIndex(int n)
{
    // Stored as given, without the limits next() and pre() apply, so the caller answers for the
    // number.
    update([n](const IndexPageModel& s) { return s.copyWith({}, n); });
}

void IndexPageVM2::updateCureentIdx(int n)
{
    update([n](const IndexPageModel& s) { return s.copyWith({}, {}, n); });
}

int IndexPageVM2::getExlceIndex()
{
    const int index = state().index;
    // Label 3 reads row 3 with the flag on and row 2 with it off.
    return m_headerFlag ? index : index - 1;
}

void IndexPageVM2::updatePrintType(PrintRangeType type)
{
    update([type](const IndexPageModel& s) { return s.copyWith({}, {}, {}, type); });
}

void IndexPageVM2::publishRange()
{
    const QList<int> range = updatePrintRangeIndexs();
    update([&range](const IndexPageModel& s) { return s.copyWith({}, {}, {}, {}, range); });
}

void IndexPageVM2::updateAllRange()
{
    m_rangeStart = 1;
    m_rangeEnd = m_isExcel ? m_rowCount : state().page;
    publishRange();
}

void IndexPageVM2::updateMixRange(int n)
{
    // Called for its effect, not its value: build() resets both bounds, so a build must be over
    // before one of them changes.
    state();
    // The start cannot pass the end: with an end of 5, asking for 8 gives 5.
    m_rangeStart = std::min(n, m_rangeEnd);
    publishRange();
}

void IndexPageVM2::updateMaxRange(int n)
{
    state();
    // The end cannot fall below the start: with a start of 4, asking for 2 gives 4.
    m_rangeEnd = std::max(n, m_rangeStart);
    publishRange();
}

void IndexPageVM2::updateTotalPage(int n)
{
    state();
    m_rangeStart = 1;
    m_rangeEnd = m_isExcel ? m_rowCount : n;
    const QList<int> range = updatePrintRangeIndexs();
    // Copies, shown label and range change in one update, so no state pairs the new count with the
    // old range.
    update([n, &range](const IndexPageModel& s) { return s.copyWith(n, 1, {}, {}, range); });
}

QList<int> IndexPageVM2::updatePrintRangeIndexs(std::optional<int> min, std::optional<int> max) const
{
    const int from = min.value_or(m_rangeStart);
    const int to = max.value_or(m_rangeEnd);
    QList<int> list;
    // Returns before reserve(), whose size would otherwise be 0 or negative.
    if (from > to)
        return list;
    list.reserve(to - from + 1);
    for (int i = from; i <= to; ++i)
        list.append(i);
    return list;
}

QList<int> IndexPageVM2::getPrintRange()
{
    const IndexPageModel s = state();
    switch (s.printRangeType) {
    case PrintRangeType::once: return {s.index};
    // Counts from 1 without using the bounds, so those left from a custom range do not matter.
    case PrintRangeType::all: return updatePrintRangeIndexs(1, m_isExcel ? m_rowCount : s.page);
    case PrintRangeType::custom: return s.printRangeIndexs;
    }
    return {};
}

void IndexPageVM2::setProgress(double percent)
{
    // An unchanged value does not reach the listener.
    if (percent == m_progress)
        return;
    m_progress = percent;
    if (m_progressListener)
        m_progressListener(percent);
}
