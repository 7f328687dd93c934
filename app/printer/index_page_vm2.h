#pragma once
// The range holder of one print panel: copies, the shown label number, the kind of range and the
// custom range, and the label numbers a print covers.
#include "printer/index_page_model.h"
#include "shared/state/holder.h"

#include <QList>

#include <functional>

class IndexPageVM2 : public state::Holder<IndexPageModel> {
public:
    // `rowCount`: the selected data rows of the panel's spreadsheet, 0 without one.
    IndexPageVM2(int rowCount, QList<int> positions);

    // The label count: the row count when there is one, else the copies.
    int pagex();
    IndexPageModel getState() { return state(); }

    void next();
    void pre();
    void indexFirst();
    void indexLast();
    void updateIndex(int n);
    void updateCureentIdx(int n);
    int getSerialndex() { return state().index; }
    // The data row of the shown label by the header rule.
    int getExlceIndex();
    void updatePrintType(PrintRangeType type);
    void updateAllRange();
    void updateMixRange(int n);
    void updateMaxRange(int n);
    void updateTotalPage(int n);
    // [min … max]; empty when min > max. Defaults: the range start and end.
    QList<int> updatePrintRangeIndexs(std::optional<int> min = {}, std::optional<int> max = {}) const;
    QList<int> getPrintRange();

    bool isExcel() const { return m_isExcel; }
    int rowCount() const { return m_rowCount; }
    int rangeStart() const { return m_rangeStart; }
    int rangeEnd() const { return m_rangeEnd; }
    bool headerFlag() const { return m_headerFlag; }
    void setHeaderFlag(bool on) { m_headerFlag = on; }
    // The print's share of jobs sent, in percent; listeners hear only of changes.
    double progress() const { return m_progress; }
    void setProgress(double percent);
    void onProgress(std::function<void(double)> listener) { m_progressListener = std::move(listener); }

protected:
    IndexPageModel build() override;

private:
    void publishRange();

    int m_rowCount;
    QList<int> m_positions;
    bool m_isExcel = false;
    int m_rangeStart = 1;
    int m_rangeEnd = 1;
    bool m_headerFlag = true;
    double m_progress = 0;
    std::function<void(double)> m_progressListener;
};
