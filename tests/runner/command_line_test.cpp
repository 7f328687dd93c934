// The entry-point arguments: the command line as given, but the program path.
#include "runner/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, EveryArgumentIsHandedOnAsGiven)
{
    // Twelve entries before the closing null; the result has eleven, without the program path. An
    // empty argument keeps its place.
    const char* argv[] = {"/x/Quorventa_desktop", "-reverse", "-style", "fusion", "-title", "T", "-session", "s1",
                          "--platform", "", "\xEF\xBB\xBF" "bom", "中文", nullptr};
    const std::vector<std::string> expected = {"-reverse", "-style", "fusion", "-title", "T", "-session", "s1",
                                               "--platform", "", "\xEF\xBB\xBF" "bom", "中文"};
    EXPECT_EQ(runner::commandLineArguments(12, argv), expected);
}

TEST(CommandLine, AnArgumentThatIsNotUtf8BecomesEmpty)
{
    // Each bad argument becomes an empty string instead of being dropped, so later ones keep their
    // positions. One bad byte empties the whole argument, as in the last entry.
    const char* argv[] = {"p", "ok", "\xFF", "\xC0\xAF", "\xED\xA0\x80", "a\xE4" "b", nullptr};
    EXPECT_EQ(runner::commandLineArguments(6, argv), (std::vector<std::string>{"ok", "", "", "", ""}));
}
