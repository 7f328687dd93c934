/*
 * Drives a tooltip with hand-made Qt events: a help event on the button opens the tip, a leave
 * event removes it, and a language change rewrites a tip that is already open. The button is
 * resized and shown before each test, and the shared language is set back to English because one
 * test leaves it German.
 */
#include "l10n/app_lang.h"
#include "app/l10n/memory_key_value_store.h"
#include "l10n/tooltip_localize.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class TooltipLocalizeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        installAppLangServices({std::make_shared<MemoryKeyValueStore>(), {}, [] { return QString("en"); }});
    }
    void SetUp() override
    {
        appLangProvider().read()->changeLang(LangType::en);
        button.resize(40, 40);
        button.show();
    }
    void hover()
    {
        QHelpEvent event(QEvent::ToolTip, QPoint(10, 10), button.mapToGlobal(QPoint(10, 10)));
        // sendEvent delivers before it returns, so the tip can be checked right after hover()
        // without running the event loop.
        QApplication::sendEvent(&button, &event);
    }

    QWidget button;
};

TEST_F(TooltipLocalizeTest, HoverShowsTheKeysTextAndLeaveHidesIt)
{
    auto* tip = new TooltipLocalize(&button, "rotateLeft", 30);
    EXPECT_EQ(tip->shownTip(), nullptr);
    hover();
    ASSERT_NE(tip->shownTip(), nullptr);
    EXPECT_EQ(tip->shownTip()->text(), "Rotate Left");
    const QPoint centre = button.mapToGlobal(button.rect().center());
    // The third constructor argument is the distance from the button's centre down to the tip's
    // top: in a button 40 pixels high the centre is at 19, so the tip starts at 49.
    EXPECT_EQ(tip->shownTip()->y(), centre.y() + 30);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(tip->shownTip(), nullptr);
}

TEST_F(TooltipLocalizeTest, ShownTipFollowsALanguageChange)
{
    auto* tip = new TooltipLocalize(&button, "rotateRight");
    hover();
    ASSERT_NE(tip->shownTip(), nullptr);
    EXPECT_EQ(tip->shownTip()->text(), "Rotate Right");
    appLangProvider().read()->changeLang(LangType::de);
    // There is no second hover, so the new text must come from the open tip itself.
    EXPECT_EQ(tip->shownTip()->text(), "Nach rechts drehen");
}

TEST_F(TooltipLocalizeTest, UnknownKeyShowsItself)
{
    TooltipLocalize tip(&button, "btn");
    EXPECT_EQ(tip.message(), "btn");
}

} // namespace
