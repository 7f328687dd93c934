#pragma once
// The content source section of the code panels: the choice between a spreadsheet column and
// manual input and, while the element is bound to a sheet that is still chosen, the file and
// column rows; with what choosing each of them does (import, column chooser, binding, unbinding).
#include "pages/edit/widget/ribbon_control_tool/excel_binding_services.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>

class EditAllRibbon;
class EditRibbonBaseWidget;
class QVBoxLayout;

class ExcelSourceBlock : public QWidget {
    Q_OBJECT
public:
    // The element's binding as its record holds it.
    struct Binding {
        QString excelFileName;
        QString excelColumnName;
        QString excelColumCoordinate;
    };
    struct Hooks {
        std::function<Binding()> binding;
        // The view model's unbinding: the binding fields go, the content stays.
        std::function<void()> unBindExcel;
        // The view model's own test of a binding; a named column when none is given.
        std::function<bool()> bound;
    };

    ExcelSourceBlock(std::shared_ptr<EditRibbonBaseWidget> view, std::shared_ptr<EditAllRibbon> list,
                     std::function<void()> importExcel, ExcelBindingServices excel, Hooks hooks, QWidget* parent = nullptr);

    // The choice, and while bound the file and column rows.
    QList<QWidget*> rows() const { return m_rows; }

    // What the rows do, as their clicks run them.
    void chooseSource(int index);
    void chooseFile();
    void chooseColumn();

private:
    void refresh();
    void openChooser(std::optional<int> column);
    void bindTo(const ExcelColumnChoice& choice);

    std::shared_ptr<EditRibbonBaseWidget> m_view;
    std::shared_ptr<EditAllRibbon> m_list;
    std::function<void()> m_importExcel;
    ExcelBindingServices m_excel;
    Hooks m_hooks;
    QVBoxLayout* m_layout = nullptr;
    QList<QWidget*> m_rows;
    QStringList m_shown;
    state::Subscription m_modelWatch;
    state::Subscription m_listWatch;
};
