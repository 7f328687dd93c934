/*
 * Stores incoming data sources in the holder's state and derives the data-row list from that state
 * on demand, so a state change needs no extra step to keep the list current.
 */
#include "pages/edit/provider/excel/edit_excel_ribbon_view_model.h"

#include "common/log/llog.h"

void EditExcelRibbonViewModel::updateModel(const RibbonModel& model)
{
    if (const auto* excel = std::get_if<ExcelRibbonModel>(&model)) {
        setState(*excel);
        return;
    }
    llog().w(QStringLiteral("spreadsheet element: a record of another kind was ignored: ") + ribbonModelText(model));
}

state::Subscription EditExcelRibbonViewModel::watchModel(std::function<void()> changed)
{
    return watch([changed = std::move(changed)](const ExcelRibbonModel&) { changed(); });
}

const ExcelDataRows& EditExcelRibbonViewModel::dataRows()
{
    const ExcelRibbonModel& model = state();
    // The reference handed out is to the member, so a call after a state change overwrites the
    // list an earlier caller may still hold.
    if (!m_rows.builtFor(model))
        m_rows = ExcelDataRows(model);
    return m_rows;
}

EditExcelRibbonViewModelFamily& editExcelRibbonViewModelProvider()
{
    static EditExcelRibbonViewModelFamily family(
        [](const ExcelRibbonModel& key) { return std::make_shared<EditExcelRibbonViewModel>(key); });
    return family;
}
