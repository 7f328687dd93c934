#pragma once
// The top tool bar's spreadsheet box, shown only while the label has a data source: the
// data-row navigator above a strip with the "edit" button, whose menu opens when the pointer
// rests on it and offers editing the binding, changing the data source and unbinding.
#include "pages/edit/editor_board_tool_widget/board_excel_menu.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>

class AppButton;
class EditAllRibbon;
class HoverMenuBar;

class EditorSpreadsheetBox : public QWidget {
    Q_OBJECT
public:
    // The box takes `navigator` over; `choose` runs a chosen menu entry.
    EditorSpreadsheetBox(std::shared_ptr<EditAllRibbon> list, QWidget* navigator,
                         std::function<void(BoardExcelMenu::Entry)> choose, QWidget* parent = nullptr);

    QWidget* navigator() const { return m_navigator; }
    AppButton* editButton() const { return m_edit; }
    HoverMenuBar* menu() const { return m_menu; }

private:
    void refresh();

    std::shared_ptr<EditAllRibbon> m_list;
    QWidget* m_navigator = nullptr;
    AppButton* m_edit = nullptr;
    HoverMenuBar* m_menu = nullptr;
    state::Subscription m_listWatch;
    state::Subscription m_recordWatch;
};
