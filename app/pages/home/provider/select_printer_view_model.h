#pragma once
// The printer model the home screen works for; the last one used is remembered under
// "lastUsePrinter". A selection with an empty device name counts as none.
#include "manager/database/hive_manager.h"
#include "pages/home/model/printer_info_model.h"
#include "shared/state/family.h"

class SelectPrinterViewModel : public state::Holder<PrinterInfoModel> {
public:
    explicit SelectPrinterViewModel(HiveManager& db) : m_db(db) {}

    // The empty model: no selection.
    static PrinterInfoModel defNull() { return PrinterInfoModel{}; }

    // Selects the model, storing it first when asked.
    void update(const PrinterInfoModel& model, bool store);
    PrinterInfoModel getState() { return state(); }
    bool hasSelection() { return !state().deviceName.isEmpty(); }

protected:
    PrinterInfoModel build() override;

private:
    HiveManager& m_db;
};

// Kept for the whole run.
state::Single<SelectPrinterViewModel>& selectPrinterViewModelProvider();
