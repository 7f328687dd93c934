#pragma once
// The column-and-kind chooser: binds one text, barcode or 2-D code element to one spreadsheet
// column. It refuses a column whose values the chosen barcode symbology cannot encode, or that
// has empty values for a 2-D code, with "dataCodeMismatch".
#include "pages/excel/provider/excel_bind_ribbon_dialog_view_model.h"
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppButton;
class QComboBox;
class QToolButton;

class ExcelBindRibbonDialog : public QWidget {
    Q_OBJECT
public:
    using Confirm = std::function<void(const BindDataTypeModel&)>;

    ExcelBindRibbonDialog(ExcelRibbonModel source, RibbonType kind, std::optional<int> selectColIndex, Confirm onConfirm,
                          std::function<void()> close, QWidget* parent = nullptr);

    BindDataTypeModel choice() { return m_choice->getLastState(); }
    QStringList columnTitles() const { return m_titles; }
    QString kindText();
    // The picks; false, with the toast, when the column's data does not suit.
    bool pickColumn(int position);
    bool pickKind(RibbonType type, int code);
    bool okEnabled();
    void tapOk();
    AppButton* okButton() const { return m_ok; }

private:
    void refresh();

    ExcelRibbonModel m_source;
    std::shared_ptr<ExcelBindRibbonDialogViewModel> m_choice;
    Confirm m_onConfirm;
    std::function<void()> m_close;
    QStringList m_titles;
    QComboBox* m_columns = nullptr;
    QToolButton* m_kind = nullptr;
    AppButton* m_ok = nullptr;
};

// Shows the chooser as a modal dialog and returns at once; OK closes it, then calls `onConfirm`.
void bindRibbonDialog(const ExcelRibbonModel& source, ExcelBindRibbonDialog::Confirm onConfirm, RibbonType kind,
                      std::optional<int> selectColIndex = std::nullopt);
