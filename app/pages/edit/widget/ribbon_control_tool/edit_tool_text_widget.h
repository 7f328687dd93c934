#pragma once
// The property panel of one selected text element: where its text comes from (typed, or a
// spreadsheet column), the text itself, and the shared typographic controls.
#include "pages/edit/widget/ribbon_control_tool/excel_binding_services.h"

#include <QScrollArea>

#include <functional>
#include <memory>

class EditAllRibbon;
class EditRibbonBaseWidget;
class EditTextRibbonWidget;
class ExcelSourceBlock;
class TextInputBox;

class EditToolTextWidget : public QScrollArea {
    Q_OBJECT
public:
    EditToolTextWidget(std::shared_ptr<EditTextRibbonWidget> view, std::shared_ptr<EditAllRibbon> list,
                       std::function<void()> importExcel, ExcelBindingServices excel, QWidget* parent = nullptr);
    ~EditToolTextWidget() override;

    // The content box; null while it is hidden (bound, or edited in place on the canvas).
    TextInputBox* contentBox() const;
    // The rows of the source block: the choice, and while bound the file and column rows.
    QList<QWidget*> sourceRows() const;

    // What the source rows do, as their clicks run them.
    void chooseSource(int index);
    void chooseFile();
    void chooseColumn();

private:
    class ContentBox;

    std::shared_ptr<EditTextRibbonWidget> m_view;
    std::shared_ptr<EditAllRibbon> m_list;
    ExcelSourceBlock* m_source = nullptr;
    ContentBox* m_content = nullptr;
};

// The text panel of `view`; an empty box when the view is not a text element's.
QWidget* editToolTextWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                            std::function<void()> importExcel, const ExcelBindingServices& excel, QWidget* parent = nullptr);
