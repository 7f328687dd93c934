#pragma once
// The import dialog's content: reads the chosen file, shows one table per sheet (or only the
// chosen sheet when an existing data source is edited), the switch for the row of column names,
// and hands the prepared data source on.
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "pages/excel/provider/excel_import_data_view_model.h"
#include "shared/state/subscription.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppButton;
class ExcelSheetTable;
class QHBoxLayout;
class QLabel;
class TabContainer;
class QVBoxLayout;

class ExcelDataImportWidget : public QWidget {
    Q_OBJECT
public:
    struct Args {
        std::function<void(const ExcelRibbonModel&)> onConfirm;
        QString filePath;
        QString shownName;
        std::function<void()> onPrevious;
        std::optional<ExcelRibbonModel> excelRibbonModel;  // an existing data source to edit
        std::function<void()> close;  // closes the dialog around this view
    };

    explicit ExcelDataImportWidget(Args args, QWidget* parent = nullptr);

    bool isNewImport() const { return !m_args.excelRibbonModel; }
    QString title() const;
    std::shared_ptr<ExcelImportDataViewModel> viewModel() const { return m_viewModel; }

    // What the main area shows now.
    enum class Showing { loading, parseError, sheets };
    Showing showing() const { return m_showing; }
    QList<ExcelSheetTable*> tables() const { return m_tables; }
    // The sheet tabs of a new import; none in an edit.
    TabContainer* sheetTabs() const { return m_tabs; }
    QWidget* firstRowSwitch() const { return m_switch; }
    // Says that a sheet brought more columns than it may; none when none did.
    QLabel* columnsCutNotice() const { return m_columnsCutNotice; }
    AppButton* okButton() const { return m_ok; }
    AppButton* backButton() const { return m_back; }

    void tapSheetTab(int position);
    void confirm();
    void back();

private:
    void rebuildMain();
    void refreshOk();

    Args m_args;
    std::shared_ptr<ExcelImportDataViewModel> m_viewModel;
    ExcelRibbonModel m_shape;  // the fields whose change rebuilds the main area
    Showing m_showing = Showing::loading;
    QVBoxLayout* m_mainBox = nullptr;
    QWidget* m_main = nullptr;
    QList<ExcelSheetTable*> m_tables;
    TabContainer* m_tabs = nullptr;
    QLabel* m_columnsCutNotice = nullptr;
    QWidget* m_switch = nullptr;
    QHBoxLayout* m_okBox = nullptr;
    AppButton* m_ok = nullptr;
    AppButton* m_back = nullptr;
    bool m_okEnabled = false;
    state::Subscription m_sub;
};

// Shows the import dialog for the file over the main window.
void excelDataImportWidgetDialog(std::function<void(const ExcelRibbonModel&)> onConfirm, const QString& filePath,
                                 std::function<void()> onPrevious);
