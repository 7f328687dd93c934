#pragma once
// The paper a job asks a CUPS destination for: the destination's own size of the label's page,
// else a custom size where the driver takes one, else the smallest of its sizes that holds the
// page unscaled; and the margins the printer cannot print on that paper.
#include <cups/cups.h>

#include <string>
#include <vector>

namespace runner {

// The destination's media keyword of a page `widthMm` × `heightMm`, in that orientation, within
// half a millimetre (the closest when several are), from its self-describing media names
// ("iso_a4_210x297mm", "na_letter_8.5x11in", "oe_w50h30_50x30mm"); else "Custom.<W>x<H>mm".
std::string mediaForPage(const std::vector<std::string>& supported, double widthMm, double heightMm);

// One paper size of a destination, in millimetres, with the margins it leaves unprinted.
struct CupsMediaSize {
    std::string name;
    double widthMm = 0;
    double heightMm = 0;
    double leftMm = 0;
    double bottomMm = 0;
    double rightMm = 0;
    double topMm = 0;
    bool operator==(const CupsMediaSize&) const = default;
};

enum class CupsMediaFit {
    exact,   // the destination's own size of the page
    custom,  // a custom size of the page, which the driver takes
    larger,  // the smallest size that holds the page: the page prints on it unscaled
    scaled,  // no size holds the page: the printer fits it to its paper
    chosen,  // the user's stored paper, which the printer uses as it is
};

struct CupsMediaChoice {
    std::string media;  // the keyword the job asks for; empty for the user's stored choice
    CupsMediaFit fit = CupsMediaFit::scaled;
    CupsMediaSize paper;  // the paper and its margins; zero size when unknown
    bool operator==(const CupsMediaChoice&) const = default;
};

// The choice for a page of `widthMm` × `heightMm` in that orientation among the `offered` sizes;
// `customMin`/`customMax`: the custom size range, zero when the driver takes none.
CupsMediaChoice chooseMedia(const std::vector<CupsMediaSize>& offered, const CupsMediaSize& customMin,
                            const CupsMediaSize& customMax, double widthMm, double heightMm);

// The choice a job for that page on `dest` makes: the user's stored paper when there is one.
CupsMediaChoice destinationMedia(cups_dest_t* dest, cups_dinfo_t* info, double widthMm, double heightMm);

} // namespace runner
