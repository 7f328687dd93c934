/*
 * Answers the app's request to open a printer's settings. The handler checks the method and its
 * argument, runs the dialog and then replies; each path calls result once. The dialog is modal, so
 * the reply waits until the user has closed it.
 */
#include "runner/printer_settings_channel.h"

#include "runner/cups_printer.h"
#include "runner/printer_properties_dialog.h"

#include <cstdio>

namespace runner {

void handlePrinterSettingsCall(const engine::MethodCall& call, engine::MethodChannel::Result result)
{
    if (call.method != "openPrinterSettings") {
        result(engine::MethodReply::notImplemented());
        return;
    }
    const engine::EncodableValue* name = call.arguments.find("printerName");
    if (!name || !name->is<std::string>()) {
        result(engine::MethodReply::failure({"Invalid argument", "printerName is required", {}}));
        return;
    }
    const std::string printer = name->get<std::string>();
    ShowPrinterProperties(printer);
    // Also sent after a cancel or when no options could be loaded, since ShowPrinterProperties
    // returns nothing.
    result(engine::MethodReply::success(true));
}

void ShowPrinterProperties(const std::string& printerName)
{
    if (printerName.empty()) {
        std::fputs("Invalid printer name.\n", stderr);
        return;
    }
    auto options = loadPrinterOptions(printerName);
    if (!options)
        return;
    PrinterPropertiesDialog dialog(QString::fromStdString(printerName), *options);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto changed = dialog.changedValues();
    // Confirming without a change stores nothing.
    if (!changed.empty())
        storePrinterDefaults(printerName, changed);
}

} // namespace runner
