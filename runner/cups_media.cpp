#include "runner/cups_media.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

namespace runner {
namespace {

constexpr const char* kCustomMin = "custom_min_";
constexpr const char* kCustomMax = "custom_max_";
// Sizes this close count as the page's own, as for the media keyword.
constexpr double kToleranceMm = 0.5;

// Width and height in millimetres of a self-describing media name; nothing for ranges and
// names without a size.
std::optional<std::pair<double, double>> mediaSizeMm(const std::string& name)
{
    if (name.rfind(kCustomMin, 0) == 0 || name.rfind(kCustomMax, 0) == 0)
        return std::nullopt;
    const size_t last = name.rfind('_');
    const std::string size = last == std::string::npos ? name : name.substr(last + 1);
    double w = 0;
    double h = 0;
    char unit[3] = {};
    int used = 0;
    if (std::sscanf(size.c_str(), "%lfx%lf%2[a-z]%n", &w, &h, unit, &used) != 3 || size_t(used) != size.size())
        return std::nullopt;
    const std::string u = unit;
    if (u == "in")
        return std::pair{w * 25.4, h * 25.4};
    if (u == "mm")
        return std::pair{w, h};
    return std::nullopt;
}

std::string millimetres(double mm)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", mm);
    std::string out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

bool holds(const CupsMediaSize& paper, double widthMm, double heightMm)
{
    return paper.widthMm + kToleranceMm >= widthMm && paper.heightMm + kToleranceMm >= heightMm;
}

// CUPS names no margins for a custom size; a driver's sizes share its hardware margins, so the
// margins most of them leave stand for a custom size too.
CupsMediaSize customPaper(const std::vector<CupsMediaSize>& offered, const std::string& name, double widthMm, double heightMm)
{
    std::map<std::tuple<double, double, double, double>, int> counts;
    for (const CupsMediaSize& size : offered)
        ++counts[{size.leftMm, size.bottomMm, size.rightMm, size.topMm}];
    CupsMediaSize paper{name, widthMm, heightMm};
    int most = 0;
    for (const auto& [margins, count] : counts) {
        if (count > most) {
            most = count;
            std::tie(paper.leftMm, paper.bottomMm, paper.rightMm, paper.topMm) = margins;
        }
    }
    return paper;
}

CupsMediaSize fromCups(const cups_size_t& size)
{
    return {size.media, size.width / 100.0, size.length / 100.0, size.left / 100.0, size.bottom / 100.0, size.right / 100.0,
            size.top / 100.0};
}

} // namespace

std::string mediaForPage(const std::vector<std::string>& supported, double widthMm, double heightMm)
{
    constexpr double kToleranceMm = 0.5;
    std::string best;
    double bestOff = kToleranceMm + 1e-9;
    for (const std::string& name : supported) {
        const auto size = mediaSizeMm(name);
        if (!size)
            continue;
        const double off = std::max(std::abs(size->first - widthMm), std::abs(size->second - heightMm));
        if (off <= bestOff) {
            if (off < bestOff || best.empty())
                best = name;
            bestOff = off;
        }
    }
    if (!best.empty())
        return best;
    return "Custom." + millimetres(widthMm) + "x" + millimetres(heightMm) + "mm";
}

CupsMediaChoice chooseMedia(const std::vector<CupsMediaSize>& offered, const CupsMediaSize& customMin,
                            const CupsMediaSize& customMax, double widthMm, double heightMm)
{
    std::vector<std::string> names;
    for (const CupsMediaSize& size : offered)
        names.push_back(size.name);
    const std::string own = mediaForPage(names, widthMm, heightMm);
    for (const CupsMediaSize& size : offered) {
        if (size.name == own)
            return {own, CupsMediaFit::exact, size};
    }
    const bool customTaken = customMax.widthMm > 0 && widthMm + kToleranceMm >= customMin.widthMm
        && heightMm + kToleranceMm >= customMin.heightMm && widthMm <= customMax.widthMm + kToleranceMm
        && heightMm <= customMax.heightMm + kToleranceMm;
    if (customTaken)
        return {own, CupsMediaFit::custom, customPaper(offered, own, widthMm, heightMm)};
    // The smallest paper that holds the page: a label printer's roll is as wide as its paper.
    const CupsMediaSize* best = nullptr;
    for (const CupsMediaSize& size : offered) {
        if (holds(size, widthMm, heightMm) && (!best || size.widthMm * size.heightMm < best->widthMm * best->heightMm))
            best = &size;
    }
    if (best)
        return {best->name, CupsMediaFit::larger, *best};
    // Asked as before: the printer fits the page to its paper.
    return {own, CupsMediaFit::scaled, CupsMediaSize{own, widthMm, heightMm}};
}

CupsMediaChoice destinationMedia(cups_dest_t* dest, cups_dinfo_t* info, double widthMm, double heightMm)
{
    std::vector<CupsMediaSize> offered;
    const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size;
        if (cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            offered.push_back(fromCups(size));
    }
    // The named destination's options hold only the user's stored choices besides the printer's
    // description, never the printer's own defaults: a media among them is the user's.
    for (const char* option : {"media", "PageSize", "PageRegion"}) {
        if (const char* chosen = cupsGetOption(option, dest->num_options, dest->options)) {
            CupsMediaChoice choice{{}, CupsMediaFit::chosen, {}};
            cups_size_t size;
            if (cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, chosen, CUPS_MEDIA_FLAGS_DEFAULT, &size))
                choice.paper = fromCups(size);
            return choice;
        }
    }
    if (cupsGetOption("media-col", dest->num_options, dest->options))
        return {{}, CupsMediaFit::chosen, {}};

    CupsMediaSize customMin;
    CupsMediaSize customMax;
    if (ipp_attribute_t* media = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media")) {
        for (int i = 0; i < ippGetCount(media); ++i) {
            const std::string name = ippGetString(media, i, nullptr) ? ippGetString(media, i, nullptr) : "";
            // A supported name without an entry among the sizes still counts as the page's own.
            const bool listed = std::any_of(offered.begin(), offered.end(), [&name](const CupsMediaSize& s) { return s.name == name; });
            if (const auto size = mediaSizeMm(name); size && !listed)
                offered.push_back({name, size->first, size->second});
            for (auto [prefix, bound] : {std::pair{kCustomMin, &customMin}, std::pair{kCustomMax, &customMax}}) {
                if (name.rfind(prefix, 0) != 0)
                    continue;
                if (const auto size = mediaSizeMm(name.substr(std::string(prefix).size())))
                    std::tie(bound->widthMm, bound->heightMm) = *size;
            }
        }
    }
    return chooseMedia(offered, customMin, customMax, widthMm, heightMm);
}

} // namespace runner
