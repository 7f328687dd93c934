/*
 * Keeps a sorted copy of the stored print entries in memory and cuts page states from it. The
 * first state() call runs build(), which reads the store; later changes of page, size or days end
 * in reloadData(), which compares keys with the store again and publishes a new state. m_sorted
 * and m_known describe the same entries and must change together. The date range is found by
 * binary search, so m_sorted has to stay newest first.
 */
#include "pages/print_history/provider/print_history_view_model.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/provider/save/label_save_context.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace {

// Strictly greater, so entries with equal times count as equal, as the binary search in
// syncWithStore() requires.
bool newerFirst(const TemplateModel& a, const TemplateModel& b)
{
    return a.localHistoryPrintTimeMillis > b.localHistoryPrintTimeMillis;
}

} // namespace

QStringList PrintHistoryViewModel::pageSizeOptions()
{
    return {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
            QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("70")};
}

// The sync has to come first, because pageState() merely slices what m_sorted already holds.
PrintHistoryPageState PrintHistoryViewModel::build()
{
    syncWithStore();
    return pageState();
}

void PrintHistoryViewModel::syncWithStore()
{
    // Without an open database the entries read earlier stay as they are.
    if (!m_db || !m_db->isOpen())
        return;
    HiveTemplateHistoryModelEx store = m_db->templateHistory();
    const QStringList keys = store.getTemplateHistoryKeys();
    const QSet<QString> present(keys.begin(), keys.end());
    // Neither set holds duplicates, so equal sizes plus every key known means the same keys, and
    // no entry has to be read.
    if (present.size() == qsizetype(m_known.size())
        && std::all_of(keys.begin(), keys.end(), [this](const QString& key) { return m_known.contains(key); }))
        return;
    // Entries that are gone.
    if (qsizetype(m_known.size()) > 0) {
        // Matches by localDirectoryName while m_known is matched by store key, so the two must be
        // the same string. Both removals use the same test to keep the list and the index in step.
        std::erase_if(m_sorted, [&present](const TemplateModel& entry) { return !present.contains(entry.localDirectoryName); });
        m_known.removeIf([&present](const auto& pair) { return !present.contains(pair.key()); });
    }
    // New entries, each put in its place.
    for (const QString& key : keys) {
        // Also skips a key that occurs twice in the list, since its first turn has put it into
        // m_known.
        if (m_known.contains(key))
            continue;
        std::optional<TemplateModel> entry = store.getTemplateHistoryModel(key);
        // An entry that can't be read stays out of m_known, so the next sync tries it again.
        if (!entry)
            continue;
        // Goes behind entries of the same time: a new 200 among 300, 200, 200, 100 lands just
        // before 100. m_sorted isn't touched until the insert, so the iterator stays valid.
        const auto at = std::upper_bound(m_sorted.begin(), m_sorted.end(), *entry, newerFirst);
        m_known.emplace(key, entry->localHistoryPrintTimeMillis);
        m_sorted.insert(at, std::move(*entry));
    }
}

// With times 500, 400, 300, 200 and the range 300 to 500, first is 1 and last is 3: 500 is
// excluded as the end, 300 is included as the start.
std::pair<size_t, size_t> PrintHistoryViewModel::rangeBounds() const
{
    if (!m_rangeMs)
        return {0, m_sorted.size()};
    const auto [start, end] = *m_rangeMs;
    // Newest first: entries at or after `end` come before those inside the range.
    const auto first = std::partition_point(m_sorted.begin(), m_sorted.end(),
                                            [end = end](const TemplateModel& e) { return e.localHistoryPrintTimeMillis >= end; });
    const auto last = std::partition_point(first, m_sorted.end(),
                                           [start = start](const TemplateModel& e) { return e.localHistoryPrintTimeMillis >= start; });
    return {size_t(first - m_sorted.begin()), size_t(last - m_sorted.begin())};
}

QList<TemplateModel> PrintHistoryViewModel::getData(bool isCurrentPageData)
{
    state();  // the first read of the store
    const auto [first, last] = rangeBounds();
    size_t from = first;
    size_t to = last;
    if (isCurrentPageData) {
        // Both ends are clamped to the range. With 25 entries at size 10, index 2 gives 20 to 25
        // and index 3 gives an empty list.
        from = std::min(last, first + size_t(m_pageIndex) * size_t(m_pageSize));
        to = std::min(last, from + size_t(m_pageSize));
    }
    return QList<TemplateModel>(m_sorted.begin() + qsizetype(from), m_sorted.begin() + qsizetype(to));
}

// Must not call state(), because build() itself comes through here. The total counts the whole
// range, not just the page.
PrintHistoryPageState PrintHistoryViewModel::pageState() const
{
    const auto [first, last] = rangeBounds();
    PrintHistoryPageState page;
    page.pageIndex = m_pageIndex;
    page.pageSize = m_pageSize;
    page.total = int(last - first);
    const size_t from = std::min(last, first + size_t(m_pageIndex) * size_t(m_pageSize));
    const size_t to = std::min(last, from + size_t(m_pageSize));
    page.entries = QList<TemplateModel>(m_sorted.begin() + qsizetype(from), m_sorted.begin() + qsizetype(to));
    return page;
}

void PrintHistoryViewModel::reloadData()
{
    // Makes sure build() has run before the list is compared with the store and a new state is
    // set.
    state();
    syncWithStore();
    setState(pageState());
}

void PrintHistoryViewModel::updatePageSize(int pageSize)
{
    // Zero would also break the division below.
    if (pageSize <= 0)
        return;
    m_pageSize = pageSize;
    // A kept index past the last entry shows the last page that holds entries.
    state();
    const auto [first, last] = rangeBounds();
    const int count = int(last - first);
    // With 25 entries and index 4, changing to size 10 gives 40 >= 25, so the index becomes 24 /
    // 10 = 2, the page with the last five.
    if (m_pageIndex * m_pageSize >= count)
        m_pageIndex = count == 0 ? 0 : (count - 1) / m_pageSize;
    reloadData();
}

void PrintHistoryViewModel::updateIndex(bool next)
{
    state();
    if (next) {
        const auto [first, last] = rangeBounds();
        // With 20 entries at size 10, index 0 moves on because 10 < 20, while index 1 stays
        // because 20 is not below 20.
        if ((m_pageIndex + 1) * m_pageSize < int(last - first))
            ++m_pageIndex;
    } else {
        m_pageIndex = std::max(0, m_pageIndex - 1);
    }
    reloadData();
}

void PrintHistoryViewModel::updateFilterDate(const QList<QDate>& days)
{
    if (days.isEmpty())
        return;
    // Days picked later-first make the same range.
    m_filterDates = days;
    std::sort(m_filterDates.begin(), m_filterDates.end());
    // Picking 3 May and 1 May gives 1 May 00:00 up to 4 May 00:00. Asking for the next day's
    // start, rather than adding 24 hours, keeps days with a clock change whole.
    const qint64 start = m_filterDates.first().startOfDay().toMSecsSinceEpoch();
    const qint64 end = m_filterDates.last().addDays(1).startOfDay().toMSecsSinceEpoch();
    m_rangeMs = std::pair{start, end};
    m_pageIndex = 0;
    reloadData();
}

QString PrintHistoryViewModel::getFormatDateString(qint64 timestamp, bool needTime)
{
    // 1700000000 has ten digits and becomes 1700000000000; a 13-digit value is taken as
    // milliseconds already.
    const qint64 ms = QString::number(timestamp).size() == 10 ? timestamp * 1000 : timestamp;
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms);
    return time.toString(needTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
}

state::Single<PrintHistoryViewModel>& printHistoryViewModelProvider()
{
    // The reload hook is set while the holder is being made, so it looks the holder up when it
    // runs instead of capturing it.
    static state::Single<PrintHistoryViewModel> provider([] {
        // A stored print shows at once on the page.
        setPrintHistoryReload([] { printHistoryViewModelProvider().read()->reloadData(); });
        return std::make_shared<PrintHistoryViewModel>(&hiveDB());
    });
    return provider;
}
