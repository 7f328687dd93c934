/*
 * Checks a label that shows the text of a key, keeps untranslated pieces around it, and rewrites
 * itself when the interface language changes. The language lives in a provider shared by the whole
 * program, so the services are installed once for the suite and each test starts by switching back
 * to English. Without that reset, a test that ends in another language would change the texts the
 * next one expects.
 */
#include "l10n/app_lang.h"
#include "l10n/localize.h"
#include "app/l10n/memory_key_value_store.h"
#include "l10n/text_localize.h"
#include "manager/screen/screen_manage.h"

#include <gtest/gtest.h>

namespace {

class TextLocalizeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The settings go to an in-memory store and the callback names English, so neither saved
        // settings nor the machine's own language affects the tests.
        installAppLangServices({std::make_shared<MemoryKeyValueStore>(), {}, [] { return QString("en"); }});
    }
    void SetUp() override { appLangProvider().read()->changeLang(LangType::en); }
};

TEST_F(TextLocalizeTest, PiecesAreCutOutAndShownAround)
{
    // Both pieces are cut from the key wherever they occur, the rest is looked up, and the result
    // is prefix, text, notTranslate. "(3)tips(3)" loses both "(3)" and becomes "tips", which gives
    // "Prompt" and then "Prompt(3)"; likewise "each:PageNum" ends up with its colon at the end.
    // "btn" has no text, so the key itself is shown.
    const struct {
        const char* key;
        const char* notTranslate;
        const char* prefix;
        const char* expected;
    } cases[] = {
        {"eachPageNum:", ":", "", "Lines Per Page:"},
        {"followerSystemLanguage  ", "  ", "", "Follow System Language  "},
        {"   tips", "", "   ", "   Prompt"},
        {"each:PageNum", ":", "", "Lines Per Page:"},
        {"(3)tips(3)", "(3)", "", "Prompt(3)"},
        {"#tips#", "", "#", "#Prompt"},
        {"btn", "", "", "btn"},
        {"btn:", ":", "", "btn:"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(localizedText(c.key, c.notTranslate, c.prefix), QString::fromLatin1(c.expected));
    }
}

TEST_F(TextLocalizeTest, DefaultStyleTakesColourAndSize)
{
    TextLocalize plain("button_ok");
    EXPECT_EQ(plain.text(), "OK");
    EXPECT_EQ(plain.textStyle(), appTextStyle());
    EXPECT_EQ(plain.palette().color(QPalette::WindowText), QColor::fromRgba(0xFF282828));

    TextLocalize coloured("button_ok", {.color = 0xFFFF0000, .fontSize = 20});
    EXPECT_EQ(coloured.textStyle().color, 0xFFFF0000);
    EXPECT_EQ(coloured.textStyle().fontSize, 20);
    // The font size is applied in pixels, not points.
    EXPECT_EQ(coloured.font().pixelSize(), 20);
}

TEST_F(TextLocalizeTest, GivenStyleOverridesColourAndSize)
{
    const AppTextStyle style = appTextStyle({.color = 0xFF00FF00, .fontSize = 30, .fontWeight = 700});
    // Colour and size conflict with the style on purpose: the style's 30 and green must win over
    // 10 and red.
    TextLocalize label("button_ok", {.color = 0xFFFF0000, .fontSize = 10, .style = style});
    EXPECT_EQ(label.textStyle(), style);
    EXPECT_EQ(label.font().pixelSize(), 30);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor::fromRgba(0xFF00FF00));
}

TEST_F(TextLocalizeTest, VisibleTextFollowsALanguageChange)
{
    TextLocalize label("button_ok", {.notTranslate = ":"});
    label.show();
    EXPECT_EQ(label.text(), "OK:");
    appLangProvider().read()->changeLang(LangType::de);
    // The text is read straight after the change, with no event processing between, so the label
    // must update within the call.
    EXPECT_EQ(label.text(), "Bestätigen:");
    appLangProvider().read()->changeLang(LangType::en);
    EXPECT_EQ(label.text(), "OK:");
}

TEST_F(TextLocalizeTest, SetKeyShowsTheNewKey)
{
    TextLocalize label("button_ok");
    label.setKey("button_cancel");
    EXPECT_EQ(label.text(), "Cancel");
    EXPECT_EQ(label.key(), "button_cancel");
}

TEST_F(TextLocalizeTest, SingleLineElidesToItsWidth)
{
    TextLocalize label("editor_helpTips11", {.maxLines = 1, .overflow = Qt::ElideRight});
    EXPECT_FALSE(label.wordWrap());
    label.resize(80, 30);
    label.show();
    // At 80 pixels the text does not fit, so text() holds the shortened form ending in an
    // ellipsis, while localized() still returns the full string.
    EXPECT_TRUE(label.text().endsWith(QChar(0x2026)));
    EXPECT_EQ(label.localized(), keyLookup("editor_helpTips11"));

    TextLocalize wrapped("editor_helpTips11");
    EXPECT_TRUE(wrapped.wordWrap());
}

TEST_F(TextLocalizeTest, WatchEndsWithTheWidget)
{
    {
        TextLocalize label("button_ok");
    }
    // Would touch the destroyed label if its subscription outlived it.
    appLangProvider().read()->changeLang(LangType::fr);
    SUCCEED();
}

} // namespace
