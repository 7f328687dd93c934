#pragma once
// The channel on which the app asks the host to open a printer's own settings dialog.
#include "engine/method_channel.h"

#include <string>

namespace runner {

inline constexpr const char* kPrinterSettingsChannel = "com.quorventa.printer_settings";

// "openPrinterSettings" {"printerName": text} → true once the dialog has closed;
// a missing or non-text name → error "Invalid argument"; other methods → not implemented.
void handlePrinterSettingsCall(const engine::MethodCall& call, engine::MethodChannel::Result result);

// Opens the dialog for a CUPS destination and stores what the user confirms as its defaults.
// Every failure ends it silently; an empty name writes "Invalid printer name." to stderr.
void ShowPrinterProperties(const std::string& printerName);

} // namespace runner
