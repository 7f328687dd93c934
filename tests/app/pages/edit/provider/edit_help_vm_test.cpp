/*
 * Checks that the help tips form a closed cycle and that a label size is swapped only for quarter
 * turns.
 */
#include "pages/edit/provider/edit_help_vm.h"
#include "pages/edit/provider/edit_template_tool.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

TEST(EditHelpVM, TwentyThreeStepsShowEveryTipOnceAndComeBack)
{
    EditHelpVM help;
    EXPECT_EQ(help.state(), QStringLiteral("editor_helpTips1"));
    QSet<QString> seen{help.state()};
    // Starting at 1 makes 22 calls, which together with the initial tip cover 23.
    for (int i = 1; i < 23; ++i) {
        help.next();
        seen.insert(help.state());
    }
    EXPECT_EQ(help.state(), QStringLiteral("editor_helpTips23"));
    EXPECT_EQ(seen.size(), 23);
    help.next();
    EXPECT_EQ(help.state(), QStringLiteral("editor_helpTips1"));
    EXPECT_EQ(help.tipIndex(), 0);
}

TEST(EditTemplateTool, RotationSizeByQuarterTurns)
{
    struct Case {
        double rotation;
        QList<double> expected;
    };
    // Expected values are width, height and number of quarter turns; 45, 360 and -90 match no turn
    // and fall back to the unrotated size with 0.
    for (const Case& c : {Case{0, {3, 2, 0}}, Case{90, {2, 3, 1}}, Case{180, {3, 2, 2}}, Case{270, {2, 3, 3}},
                          Case{45, {3, 2, 0}}, Case{360, {3, 2, 0}}, Case{-90, {3, 2, 0}}})
        EXPECT_EQ(EditTemplateTool::getRotationSize(QSizeF(3, 2), c.rotation), c.expected) << c.rotation;
}

} // namespace
