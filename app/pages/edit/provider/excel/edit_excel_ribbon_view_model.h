#pragma once
// The state holder of a label's spreadsheet element: the data source (file, sheet, header flag,
// chosen rows and, while open, the parsed sheets), and its data-row list, kept until the sheet
// or the choice of rows changes.
#include "pages/edit/provider/excel/excel_data_rows.h"
#include "pages/edit/provider/ribbon/edit_ribbon_provider_interface.h"
#include "shared/state/family.h"
#include "shared/state/qt_hash.h"

class EditExcelRibbonViewModel : public state::Holder<ExcelRibbonModel>, public EditRibbonProviderInterface {
public:
    explicit EditExcelRibbonViewModel(ExcelRibbonModel key) : m_key(std::move(key)) {}

    ExcelRibbonModel lastState() { return state(); }
    RibbonModel getLastState() override { return lastState(); }
    // The stored form of the data source; a spreadsheet element has no frame.
    QString jsonModel() { return excelRibbonModelToJson(state()); }
    QString jsonModel(const EditRibbonLocationModel&) override { return jsonModel(); }
    // A record of another kind is logged and ignored.
    void updateModel(const RibbonModel& model) override;
    void updateExcel(const ExcelRibbonModel& model) { setState(model); }
    state::Subscription watchModel(std::function<void()> changed) override;

    const ExcelDataRows& dataRows();

protected:
    ExcelRibbonModel build() override { return m_key; }

private:
    ExcelRibbonModel m_key;
    ExcelDataRows m_rows;
};

using EditExcelRibbonViewModelFamily = state::Family<ExcelRibbonModel, EditExcelRibbonViewModel, state::QtHash<ExcelRibbonModel>>;
// Keyed by the data source (value equality); a holder goes when nobody watches it.
EditExcelRibbonViewModelFamily& editExcelRibbonViewModelProvider();
