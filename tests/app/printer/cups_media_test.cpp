// The page size a job asks CUPS for and the resolution read from a printer's values.
#include "runner/cups_jobs.h"

#include <gtest/gtest.h>

TEST(CupsMedia, ThePrintersOwnSizeWithinHalfAMillimetreElseACustomSize)
{
    const std::vector<std::string> supported{
        "iso_a4_210x297mm", "na_letter_8.5x11in", "oe_w144h72_2x1in", "om_label_50.3x29.7mm", "om_label-b_50.1x30.2mm",
        "custom_min_0.5x0.5in", "custom_max_35277.78x35277.78mm", "jpn_bad-size", "oe_3x2_3x2in"};
    struct Case {
        double w;
        double h;
        const char* media;
    };
    const Case cases[] = {
        {210, 297, "iso_a4_210x297mm"},
        {210.4, 296.6, "iso_a4_210x297mm"},
        {297, 210, "Custom.297x210mm"},       // the other orientation is another page
        {50.8, 25.4, "oe_w144h72_2x1in"},     // inches convert
        {50, 30, "om_label-b_50.1x30.2mm"},   // the closer of two within reach
        {76.2, 50.8, "oe_3x2_3x2in"},
        {40, 30, "Custom.40x30mm"},
        {76.25, 50.126, "Custom.76.25x50.13mm"},
        {209.4, 297, "Custom.209.4x297mm"},   // 0.6 mm off
    };
    for (const Case& c : cases)
        EXPECT_EQ(runner::mediaForPage(supported, c.w, c.h), c.media) << c.w << " x " << c.h;
    EXPECT_EQ(runner::mediaForPage({}, 50, 30), "Custom.50x30mm");
}

TEST(CupsMedia, ResolutionValuesInDotsPerInch)
{
    const std::pair<const char*, int> cases[] = {
        {"300dpi", 300}, {"203x203dpi", 203}, {"600x300dpi", 600}, {"118dpcm", 300}, {"", 0}, {"fast", 0}, {"-5dpi", 0}, {"300", 0}};
    for (const auto& [text, dpi] : cases)
        EXPECT_EQ(runner::dotsPerInchOf(text), dpi) << text;
}

namespace {

runner::CupsMediaSize paper(const char* name, double w, double h, double left = 1.52, double bottom = 2.96)
{
    return {name, w, h, left, bottom, left, bottom};
}

} // namespace

// A label printer's driver: its own size of the page, else a custom size where it takes one,
// else the smallest of its sizes that holds the page unscaled, else it scales the page.
TEST(CupsMedia, ThePaperThatHoldsThePageUnscaled)
{
    // Sizes of a roll-label driver without custom sizes: width across the roll.
    const std::vector<runner::CupsMediaSize> rolls{
        paper("custom_28.58x88.9mm_28.58x88.9mm", 28.58, 88.9, 0.71, 5.26), paper("custom_35.63x88.9mm_35.63x88.9mm", 35.63, 88.9, 0.71, 5.26),
        paper("custom_53.98x69.85mm_53.98x69.85mm", 53.98, 69.85, 0.71, 5.26), paper("custom_2.25x4in_2.25x4in", 57.15, 101.6, 0.71, 5.26)};
    // A driver with custom sizes whose sizes share hardware margins, but for one round label.
    const std::vector<runner::CupsMediaSize> tapes{
        paper("custom_62.09x28.93mm_62.09x28.93mm", 62.09, 28.93), paper("custom_28.93x89.96mm_28.93x89.96mm", 28.93, 89.96),
        paper("custom_58.21x58.21mm_58.21x58.21mm", 58.21, 58.21, 2.96, 2.96),
        paper("custom_50.09x100.19mm_50.09x100.19mm", 50.09, 100.19)};
    const runner::CupsMediaSize noCustom;
    const runner::CupsMediaSize minimum{"", 12.7, 12.7};
    const runner::CupsMediaSize maximum{"", 35277.78, 35277.78};
    struct Case {
        const char* name;
        const std::vector<runner::CupsMediaSize>* offered;
        bool custom;
        double w, h;
        runner::CupsMediaChoice choice;
    };
    const Case cases[] = {
        {"own size", &rolls, false, 35.5, 89, {"custom_35.63x88.9mm_35.63x88.9mm", runner::CupsMediaFit::exact, rolls[1]}},
        {"nearest that holds", &rolls, false, 30, 50, {"custom_35.63x88.9mm_35.63x88.9mm", runner::CupsMediaFit::larger, rolls[1]}},
        {"smallest by area", &rolls, false, 50, 60, {"custom_53.98x69.85mm_53.98x69.85mm", runner::CupsMediaFit::larger, rolls[2]}},
        {"half a millimetre short still holds", &rolls, false, 28.9, 80, {"custom_28.58x88.9mm_28.58x88.9mm", runner::CupsMediaFit::larger, rolls[0]}},
        {"none holds: scaled", &rolls, false, 60, 80, {"Custom.60x80mm", runner::CupsMediaFit::scaled, {"Custom.60x80mm", 60, 80}}},
        {"custom size, shared margins", &tapes, true, 30, 50,
         {"Custom.30x50mm", runner::CupsMediaFit::custom, paper("Custom.30x50mm", 30, 50)}},
        {"own size before custom", &tapes, true, 62, 29, {"custom_62.09x28.93mm_62.09x28.93mm", runner::CupsMediaFit::exact, tapes[0]}},
        {"below the custom range", &tapes, true, 10, 10, {"custom_62.09x28.93mm_62.09x28.93mm", runner::CupsMediaFit::larger, tapes[0]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const runner::CupsMediaChoice got =
            runner::chooseMedia(*c.offered, c.custom ? minimum : noCustom, c.custom ? maximum : noCustom, c.w, c.h);
        EXPECT_EQ(got.media, c.choice.media);
        EXPECT_EQ(got.fit, c.choice.fit);
        EXPECT_EQ(got.paper, c.choice.paper);
    }
}
