#pragma once
// The print history page: the refresh button and the date range above a table of the printed
// copies, newest first, with edit and print-again on each row, and the page bar below.
#include "pages/print_history/provider/print_history_view_model.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class PrintHistoryPage : public QWidget {
    Q_OBJECT
public:
    PrintHistoryPage(std::shared_ptr<PrintHistoryViewModel> holder = printHistoryViewModelProvider().read(),
                     QWidget* parent = nullptr);

    QTableWidget* historyList() const { return m_table; }
    QLabel* rangeText() const { return m_range; }
    QPushButton* dateBox() const { return m_dates; }
    QWidget* emptyBox() const { return m_empty; }

    // The edit and print buttons of a row.
    static void edit(const TemplateModel& entry);
    static void printAgain(const TemplateModel& entry);

private:
    void showPage(const PrintHistoryPageState& page);
    void pickDates();

    std::shared_ptr<PrintHistoryViewModel> m_holder;
    QPushButton* m_dates = nullptr;
    QTableWidget* m_table = nullptr;
    QWidget* m_empty = nullptr;
    QComboBox* m_pageSize = nullptr;
    QLabel* m_range = nullptr;
    state::Subscription m_watch;
};
