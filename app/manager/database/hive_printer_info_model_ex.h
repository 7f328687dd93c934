#pragma once
// Printer models in PrinterBox under their device names, and the last used model under its own key.
#include "manager/database/box/box.h"
#include "pages/home/model/printer_info_model.h"

#include <QList>

#include <optional>

class HivePrinterInfoModelEx {
public:
    explicit HivePrinterInfoModelEx(hive::Box& box)
        : m_box(box)
    {
    }
    // One put per model in list order; models missing from the list stay.
    bool addPrinterInfoModels(const QList<PrinterInfoModel>& models);
    // The catalogue in key order; the last used model is not a catalogue entry of its own.
    QList<PrinterInfoModel> getAllPrinterInfoModels() const;
    bool setLastUsePrinter(const PrinterInfoModel& model);
    std::optional<PrinterInfoModel> getLastUsePrinter() const;

    static inline const QString kLastUsePrinter = QStringLiteral("lastUsePrinter");

private:
    hive::Box& m_box;
};
