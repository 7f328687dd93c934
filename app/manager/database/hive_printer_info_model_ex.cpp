/*
 * Holds the printer catalogue and the last used printer in one box, told apart by key alone.
 */
#include "manager/database/hive_printer_info_model_ex.h"

#include "manager/database/record_box.h"

bool HivePrinterInfoModelEx::addPrinterInfoModels(const QList<PrinterInfoModel>& models)
{
    RecordBox<PrinterInfoModel> box(m_box);
    bool ok = true;
    // The put stands before the && so that it runs for each model even after an earlier one
    // failed; a single failure still makes the result false.
    for (const PrinterInfoModel& model : models)
        ok = box.put(model.deviceName, model) && ok;
    return ok;
}

QList<PrinterInfoModel> HivePrinterInfoModelEx::getAllPrinterInfoModels() const
{
    QList<PrinterInfoModel> list;
    m_box.forEach([&list](const hive::HiveKey& key, const hive::HiveValue& value) {
        const PrinterInfoModel* model = value.recordAs<PrinterInfoModel>();
        // Leaves out the last used copy, so a printer stored under both its device name and
        // kLastUsePrinter is listed once.
        if (model && key != hive::HiveKey(kLastUsePrinter))
            list.append(*model);
    });
    return list;
}

bool HivePrinterInfoModelEx::setLastUsePrinter(const PrinterInfoModel& model)
{
    return RecordBox<PrinterInfoModel>(m_box).put(kLastUsePrinter, model);
}

std::optional<PrinterInfoModel> HivePrinterInfoModelEx::getLastUsePrinter() const
{
    return RecordBox<PrinterInfoModel>(m_box).get(kLastUsePrinter);
}
