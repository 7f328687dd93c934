#pragma once
// How the editor finds the printer model of a label's device until the printer catalogue holder
// exists: a source of the catalogue, set by whoever loads it, and the matching rules.
#include "pages/home/model/printer_info_model.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class PrinterCatalogueLookup {
public:
    // The catalogue as it is loaded now; empty until a source is set.
    std::function<QList<PrinterInfoModel>()> catalogue;

    // The first model whose deviceName equals `device`, or, when `device` holds a comma, occurs in it.
    std::optional<PrinterInfoModel> getPrinterInfoModel(const QString& device) const;
    // The matching model's isHalfInch is 1.
    bool isHalfInch(const QString& device) const;
    // The matching model's color is 1.
    bool isColorPrinter(const QString& device) const;

    // The part of a label's device text before the first comma.
    static QString deviceName(const QString& device);
};

// The process-wide lookup.
PrinterCatalogueLookup& printerCatalogueLookup();
