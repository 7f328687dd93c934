/*
 * Checks the rules behind the top bar as plain functions, with no board, widget or clock. They
 * decide when mirroring is allowed, which caption the lock button carries, how edited label
 * settings are merged into the current label, and how a shortcut is written in a tooltip. Inputs
 * are built by hand, so each rule can be tried on selections and values that would be awkward to
 * reach through the editor.
 */
#include "pages/edit/top_tool/editor_top_tool_rules.h"

#include "pages/edit/models/model_make_tool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace EditorTopToolRules;

namespace {

// The tag also serves as the third field, in text form, so different tags give different entries.
RibbonTag tagOf(int tag, RibbonType type) { return {tag, type, QString::number(tag)}; }

} // namespace

// Image, resource and frame all count as pictures, also when mixed. The empty selection is a case
// of its own: a bare "all of them are pictures" test would be true for it, yet the answer must be
// false.
TEST(EditorTopToolRules, MirrorNeedsEverySelectedElementToBeAPicture)
{
    struct Case {
        QList<RibbonTag> selection;
        bool enabled;
    };
    const Case cases[] = {
        {{}, false},
        {{tagOf(0, RibbonType::image)}, true},
        {{tagOf(0, RibbonType::image), tagOf(1, RibbonType::image)}, true},
        {{tagOf(0, RibbonType::resource), tagOf(1, RibbonType::frame)}, true},
        {{tagOf(0, RibbonType::image), tagOf(1, RibbonType::text)}, false},
        {{tagOf(0, RibbonType::barcode)}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canMirror(c.selection), c.enabled) << c.selection.size();
}

TEST(EditorTopToolRules, LockCaptionFollowsTheLockedElements)
{
    // Turns a set of tags into the lookup that lockTitleKey() expects. The set is captured by
    // value, so the returned function stays usable after this call has ended.
    const auto lockedTags = [](std::set<int> locked) { return [locked](int tag) { return locked.count(tag) > 0; }; };
    const QString lock = QStringLiteral("eidtor_toolLock");
    const QString unlock = QStringLiteral("eidtor_toolUnLock");
    const RibbonTag a = tagOf(0, RibbonType::text);
    const RibbonTag b = tagOf(1, RibbonType::text);
    // Element 0 is locked but not selected, so it must not affect the caption.
    EXPECT_EQ(lockTitleKey({}, lockedTags({0})), lock);
    EXPECT_EQ(lockTitleKey({a}, lockedTags({})), lock);
    EXPECT_EQ(lockTitleKey({a}, lockedTags({0})), unlock);
    EXPECT_EQ(lockTitleKey({tagOf(7, RibbonType::text)}, lockedTags({0})), lock);  // no such element
    // One locked element out of two is enough for the unlock caption.
    EXPECT_EQ(lockTitleKey({a, b}, lockedTags({1})), unlock);
    EXPECT_EQ(lockTitleKey({a, b}, lockedTags({})), lock);
}

// Merges two labels that differ in every JSON field, so the origin of each value in the result can
// be told. Width becomes 60.5 from the edited label, for example, while the id stays 41.
TEST(EditorTopToolRules, LabelSettingsTakeOverThirteenFieldsAndKeepTheRest)
{
    TemplateModel current = makeTemplateModel(QStringLiteral("Current"));
    current.id = 41;
    current.userId = 7;
    current.ribbonData = QStringLiteral("[]");
    current.preview = QStringLiteral("p.png");
    current.version = 6;
    current.gap = 2;
    current.language = QStringLiteral("en");
    current.localUUID = QStringLiteral("uuid-current");
    current.localDirectoryName = QStringLiteral("dir-current");

    TemplateModel edited = makeTemplateModel(QStringLiteral("Edited"));
    edited.id = 99;
    edited.device = QStringLiteral("D2");
    edited.userId = 8;
    edited.paperType = 3;
    edited.paperCode = QStringLiteral("P3");
    edited.width = 60.5;
    edited.height = 40;
    edited.cableLength = 12;
    edited.cableRotation = 1;
    edited.isCable = 1;
    edited.isLengthFixed = 1;
    edited.preview = QStringLiteral("other.png");
    edited.ribbonData = QStringLiteral("[{}]");
    // Picks a rotation that differs from the current one whatever makeTemplateModel() set: 270 if
    // that is 180, otherwise 180. The negated isFixed further down serves the same purpose.
    edited.rotation = current.rotation == 180 ? 270 : 180;
    edited.createTime = QStringLiteral("2020-01-01 00:00:00.000");
    edited.updateTime = QStringLiteral("2020-01-01 00:00:00.000");
    edited.updateTimeStamp = 5;
    edited.version = 3;
    edited.hasBg = 1;
    edited.bg = {QStringLiteral("bg.png")};
    edited.gap = 4;
    edited.isFixed = !current.isFixed;
    edited.bgColorImgStr = QStringLiteral("#FF0000");
    edited.templateType = {2};
    edited.language = QStringLiteral("de");
    edited.localUUID = QStringLiteral("uuid-edited");
    edited.localDirectoryName = QStringLiteral("dir-edited");

    // The keys expected to come from the edited label; any key not named here must keep its
    // current value.
    const std::set<std::string> taken = {"device", "name", "width", "height", "rotation", "bg", "bgColorImgStr",
                                         "paperCode", "paperType", "cableLength", "cableRotation", "isCable",
                                         "isLengthFixed"};
    const TemplateModel result = withLabelSettings(current, edited);
    const auto got = result.toJson();
    const auto before = current.toJson();
    const auto after = edited.toJson();
    // Pins the number of JSON fields: 13 taken over and 13 kept. A field added to the model fails
    // here until it has been given a place in this test.
    ASSERT_EQ(got.size(), 26u);
    for (auto it = got.begin(); it != got.end(); ++it) {
        const bool fromDialog = taken.count(it.key()) > 0;
        EXPECT_EQ(it.value(), fromDialog ? after[it.key()] : before[it.key()]) << it.key();
        // Where both labels had the same value, the check before this one would pass for either
        // source, so equal inputs count as a failure of the test data.
        EXPECT_NE(after[it.key()], before[it.key()]) << it.key() << " must differ for the case to tell";
    }
    // The loop covers just what toJson() writes, so the label's local identity is compared
    // directly.
    EXPECT_EQ(result.localUUID, current.localUUID);
    EXPECT_EQ(result.localDirectoryName, current.localDirectoryName);
}

// The function puts "(Ctrl" in front of what it is given, so the caller's text must bring the plus
// sign and the closing bracket.
TEST(EditorTopToolRules, ShortcutTip)
{
    EXPECT_EQ(shortcutTip(QStringLiteral("+C)")), QStringLiteral("(Ctrl+C)"));
    EXPECT_EQ(shortcutTip(QStringLiteral("+Backspace)")), QStringLiteral("(Ctrl+Backspace)"));
}
