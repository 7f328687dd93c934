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
