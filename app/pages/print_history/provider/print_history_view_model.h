#pragma once
// The print history as the history page shows it: every stored print copy, newest first,
// within the chosen days and page by page. Entries read once are kept sorted; a reload reads
// only the entries that are new and drops those that are gone.
#include "pages/edit/models/base/template_model.h"
#include "shared/state/family.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

class HiveManager;

struct PrintHistoryPageState {
    QList<TemplateModel> entries;  // of the current page
    int pageIndex = 0;
    int pageSize = 10;
    int total = 0;                 // entries within the range

    bool operator==(const PrintHistoryPageState&) const = default;
};

class PrintHistoryViewModel : public state::Holder<PrintHistoryPageState> {
public:
    explicit PrintHistoryViewModel(HiveManager* db) : m_db(db) {}

    static QStringList pageSizeOptions();

    // The filtered entries, or only the current page's.
    QList<TemplateModel> getData(bool isCurrentPageData = true);
    void reloadData();
    void updatePageSize(int pageSize);
    // true: the next page (only when it holds an entry); false: the previous one.
    void updateIndex(bool next);
    // One or two picked days; the range runs from the first day's midnight up to, not
    // including, the midnight after the last day.
    void updateFilterDate(const QList<QDate>& days);

    // The picked days, earliest first.
    const QList<QDate>& filterDates() const { return m_filterDates; }
    int pageIndex() const { return m_pageIndex; }
    int pageSize() const { return m_pageSize; }
    // "a - b(c)" values of the page bar.
    int rangeStart() const { return m_pageIndex * m_pageSize + 1; }
    int rangeEnd() const { return (m_pageIndex + 1) * m_pageSize; }

    // A 10-digit time stamp is read as seconds; shown in local time.
    static QString getFormatDateString(qint64 timestamp, bool needTime = true);

protected:
    PrintHistoryPageState build() override;

private:
    void syncWithStore();
    // [first, last) of the sorted entries within the range.
    std::pair<size_t, size_t> rangeBounds() const;
    PrintHistoryPageState pageState() const;

    HiveManager* m_db;
    int m_pageIndex = 0;
    int m_pageSize = 10;
    QList<QDate> m_filterDates;
    std::optional<std::pair<qint64, qint64>> m_rangeMs;  // start, end exclusive
    // Newest first; the index finds an entry's key.
    std::vector<TemplateModel> m_sorted;
    QHash<QString, qint64> m_known;  // folder name -> print time
};

// Kept for the whole run, so page, size and range survive leaving the page.
state::Single<PrintHistoryViewModel>& printHistoryViewModelProvider();
