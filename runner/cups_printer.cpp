/*
 * Reads a destination's discrete options from CUPS and writes chosen values back as the user's
 * stored defaults. Loading and storing share no state: each call looks the destination up again by
 * name, without an instance. A choice keeps its value apart from its label because storing passes
 * values to CUPS unchanged.
 */
#include "runner/cups_printer.h"

#include "runner/cups_handles.h"

namespace runner {
namespace {

// Returns the text to store and puts the text to show in `label`. The two differ only for enums:
// print-quality 4 gives "4" and the label "normal". Other tags return an empty string, which the
// caller skips.
std::string valueText(ipp_attribute_t* attr, int index, std::string* label)
{
    const char* name = ippGetName(attr);
    switch (ippGetValueTag(attr)) {
    case IPP_TAG_KEYWORD:
    case IPP_TAG_NAME:
    case IPP_TAG_TEXT:
    case IPP_TAG_MIMETYPE: {
        const char* s = ippGetString(attr, index, nullptr);
        *label = s ? s : "";
        return *label;
    }
    case IPP_TAG_ENUM: {
        const int v = ippGetInteger(attr, index);
        *label = ippEnumString(name, v);
        return std::to_string(v);
    }
    case IPP_TAG_INTEGER: {
        *label = std::to_string(ippGetInteger(attr, index));
        return *label;
    }
    case IPP_TAG_RESOLUTION: {
        int yres = 0;
        ipp_res_t units;
        const int xres = ippGetResolution(attr, index, &yres, &units);
        // Equal resolutions collapse into one number: 300 by 300 gives "300dpi", 300 by 600 gives
        // "300x600dpi".
        const std::string unit = units == IPP_RES_PER_INCH ? "dpi" : "dpcm";
        *label = xres == yres ? std::to_string(xres) + unit : std::to_string(xres) + "x" + std::to_string(yres) + unit;
        return *label;
    }
    default:
        return {};
    }
}

} // namespace

std::optional<std::vector<PrinterOption>> loadPrinterOptions(const std::string& printer)
{
    CupsDest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr));
    if (!dest)
        return std::nullopt;
    CupsDestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return std::nullopt;

    std::vector<PrinterOption> options;
    // Names the attributes a job may carry. Without it the result is an empty list, not nullopt.
    ipp_attribute_t* creatable = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "job-creation-attributes");
    const int count = creatable ? ippGetCount(creatable) : 0;
    for (int i = 0; i < count; ++i) {
        const char* optionName = ippGetString(creatable, i, nullptr);
        if (!optionName)
            continue;
        ipp_attribute_t* supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), optionName);
        if (!supported || ippGetCount(supported) < 1)
            continue;
        PrinterOption option{optionName, {}, {}};
        for (int v = 0; v < ippGetCount(supported); ++v) {
            std::string label;
            std::string value = valueText(supported, v, &label);
            if (!value.empty())
                option.choices.push_back({value, label});
        }
        // Ranges and collections have no list of choices to offer.
        if (option.choices.empty())
            continue;
        // The user's stored choice wins over the printer's default, of which only the first value
        // counts; with neither, `current` stays empty.
        if (const char* stored = cupsGetOption(optionName, dest->num_options, dest->options)) {
            option.current = stored;
        } else if (ipp_attribute_t* def = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), optionName)) {
            std::string label;
            option.current = valueText(def, 0, &label);
        }
        options.push_back(std::move(option));
    }
    return options;
}

bool storePrinterDefaults(const std::string& printer, const std::map<std::string, std::string>& values)
{
    cups_dest_t* dests = nullptr;
    // The whole list is fetched because cupsSetDests2 saves the list it is given; `dest` points
    // into it and is freed with it.
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    cups_dest_t* dest = cupsGetDest(printer.c_str(), nullptr, count, dests);
    if (!dest) {
        cupsFreeDests(count, dests);
        return false;
    }
    // An option of the same name is replaced and the others stay. Adding can move the array, so
    // both count and pointer are updated.
    for (const auto& [name, value] : values)
        dest->num_options = cupsAddOption(name.c_str(), value.c_str(), dest->num_options, &dest->options);
    const bool stored = cupsSetDests2(CUPS_HTTP_DEFAULT, count, dests) == 0;
    cupsFreeDests(count, dests);
    return stored;
}

} // namespace runner
