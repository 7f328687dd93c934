#pragma once
// The top tool bar's spreadsheet box: previous row, the counter "row / rows" that opens the row
// chooser, and next row. It shows only while the label has a data source; every move fills the
// bound elements from the new row.
#include "shared/state/subscription.h"

#include <QWidget>

#include <memory>

class QAbstractButton;
class EditAllRibbon;
class ExcelRowIndexVM;
class QLabel;
class QPushButton;

class ExcelRowNavigator : public QWidget {
    Q_OBJECT
public:
    ExcelRowNavigator(std::shared_ptr<EditAllRibbon> list, std::shared_ptr<ExcelRowIndexVM> row, QWidget* parent = nullptr);

    QString counterText() const;
    QPushButton* counter() const { return m_counter; }
    QAbstractButton* previousButton() const { return m_previous; }
    QAbstractButton* nextButton() const { return m_next; }
    void previous();
    void next();
    // Makes `row` (from 1) current and fills the bound elements from it.
    void goTo(int row);
    void openChooser();

private:
    void refresh();

    std::shared_ptr<EditAllRibbon> m_list;
    std::shared_ptr<ExcelRowIndexVM> m_row;
    QAbstractButton* m_previous = nullptr;
    QAbstractButton* m_next = nullptr;
    QPushButton* m_counter = nullptr;
    state::Subscription m_listWatch;
    state::Subscription m_rowWatch;
};
