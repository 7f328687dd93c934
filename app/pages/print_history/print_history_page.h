#pragma once
// The print history page, in the home shell's content panel: the refresh button and the date
// range above a table of the printed copies, newest first, with edit and print-again on each
// row, and the page bar below. Its texts follow the interface language.
#include "pages/print_history/provider/print_history_view_model.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <memory>

class HomePublicCenterWidget;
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
    HomePublicCenterWidget* panel() const { return m_panel; }

    // The edit and print buttons of a row.
    static void edit(const TemplateModel& entry);
    static void printAgain(const TemplateModel& entry);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The texts of the current language, then the page.
    void showTexts();
    void showPage(const PrintHistoryPageState& page);
    void showDates();
    void pickDates();

    std::shared_ptr<PrintHistoryViewModel> m_holder;
    HomePublicCenterWidget* m_panel = nullptr;
    QPushButton* m_dates = nullptr;
    QTableWidget* m_table = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_eachPage = nullptr;
    QComboBox* m_pageSize = nullptr;
    QLabel* m_range = nullptr;
    state::Subscription m_watch;
    state::Subscription m_langWatch;
};
