#pragma once
// A CUPS destination's settable options and the user's stored defaults for it.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace runner {

struct PrinterChoice {
    std::string value;  // as CUPS stores it
    std::string label;  // as the dialog shows it
};

struct PrinterOption {
    std::string name;                  // IPP attribute, e.g. "media"
    std::vector<PrinterChoice> choices;
    std::string current;               // the destination's present default
};

// Options with discrete choices that the destination reports; nothing when CUPS knows no
// destination of that name.
std::optional<std::vector<PrinterOption>> loadPrinterOptions(const std::string& printer);

// Stores the values as the user's defaults for the destination (lpoptions); false on failure.
bool storePrinterDefaults(const std::string& printer, const std::map<std::string, std::string>& values);

} // namespace runner
