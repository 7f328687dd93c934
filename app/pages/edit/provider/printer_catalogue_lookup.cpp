/*
 * Finds a device's printer model by scanning the list the settable catalogue function returns, and
 * reads yes/no traits from the match. With no source or no match, both traits are false.
 */
#include "pages/edit/provider/printer_catalogue_lookup.h"

std::optional<PrinterInfoModel> PrinterCatalogueLookup::getPrinterInfoModel(const QString& device) const
{
    if (!catalogue)
        return std::nullopt;
    const bool several = device.contains(QLatin1Char(','));
    for (const PrinterInfoModel& model : catalogue()) {
        // Catalogue order decides among several names: for "A1,B2", a catalogue that lists B2
        // first gives B2. Empty names are skipped because contains() is true for an empty string.
        if (model.deviceName == device || (several && !model.deviceName.isEmpty() && device.contains(model.deviceName)))
            return model;
    }
    return std::nullopt;
}

bool PrinterCatalogueLookup::isHalfInch(const QString& device) const
{
    const auto model = getPrinterInfoModel(device);
    return model && model->isHalfInch == 1;
}

bool PrinterCatalogueLookup::isColorPrinter(const QString& device) const
{
    const auto model = getPrinterInfoModel(device);
    return model && model->color.value_or(0) == 1;
}

QString PrinterCatalogueLookup::deviceName(const QString& device)
{
    const qsizetype comma = device.indexOf(QLatin1Char(','));
    return comma < 0 ? device : device.left(comma);
}

PrinterCatalogueLookup& printerCatalogueLookup()
{
    static PrinterCatalogueLookup lookup;
    return lookup;
}
