/*
 * Starts from the last used printer in the store, or from the empty model when the store is closed
 * or remembers none, and publishes each new choice.
 */
#include "pages/home/provider/select_printer_view_model.h"

PrinterInfoModel SelectPrinterViewModel::build()
{
    if (!m_db.isOpen())
        return defNull();
    return m_db.printers().getLastUsePrinter().value_or(defNull());
}

void SelectPrinterViewModel::update(const PrinterInfoModel& model, bool store)
{
    // With the store closed the write is skipped, but the model is still selected.
    if (store && m_db.isOpen())
        m_db.printers().setLastUsePrinter(model);
    setState(model);
}

state::Single<SelectPrinterViewModel>& selectPrinterViewModelProvider()
{
    static state::Single<SelectPrinterViewModel> provider([] { return std::make_shared<SelectPrinterViewModel>(hiveDB()); });
    return provider;
}
