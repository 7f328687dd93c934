/*
 * Checks the country chooser from loading its list to storing the choice. The constructor signs a
 * user in and sets the list reply first, because opening the dialog requests the list; open() then
 * waits until names or the no-data box appear. The user's present country is marked only after a
 * delay on the fake clock, and that mark is what enables the OK button. Confirming sends the id
 * and closes the dialog whether or not the service accepts it.
 */
#include "auth_widget_fixture.h"

#include "pages/auth/widget/contry_dialog.h"
#include "common/color/app_colors.h"
#include "widget/input/text_controller.h"
#include "widget/views/null_box_widget.h"

namespace {

// The last entry has no name; it is kept in the list and shown as an empty string.
const char* kList = R"([{"countryName":"Germany","id":7},{"countryName":"Niger","id":10},{"id":11}])";

class ContryDialogTest : public AuthWidgetFixture {
protected:
    ContryDialogTest()
    {
        env.storeUser(signedInUser());
        env.vm()->updataModel(signedInUser());
        env.service.reply("/api/user/getCountryList", CannedReply::envelope(200, kList));
    }
    ContryDialog* open(qint64 id)
    {
        showContryDialog(id);
        auto* dialog = inDialog<ContryDialog>(ContryDialog::kTag);
        EXPECT_TRUE(dialog);
        // Either sign ends the wait, so an empty or failed list would not block here.
        EXPECT_TRUE(env.waitFor([&] { return !dialog->shownNames().isEmpty() || dialog->findChild<NullBoxWidget*>(); }));
        return dialog;
    }
    // A missing button counts as disabled; the dialog has none while a search finds nothing.
    static bool okEnabled(ContryDialog* dialog) { return dialog->okButton() && dialog->okButton()->args().isEnable; }
};

TEST_F(ContryDialogTest, MarksTheUsersCountryThenStoresTheChoice)
{
    ContryDialog* dialog = open(7);
    EXPECT_EQ(dialog->shownNames(), (QStringList{"Germany", "Niger", ""}));
    EXPECT_FALSE(okEnabled(dialog));
    env.clock.advance(ContryListVM::kSelectDelayMs);
    EXPECT_TRUE(okEnabled(dialog));

    // The search ignores case: "NIG" finds Niger, and Germany drops out. Choosing a country leaves
    // the filter in place.
    dialog->search()->setText(QStringLiteral("NIG"));
    EXPECT_EQ(dialog->shownNames(), QStringList{"Niger"});
    dialog->tapCountry(10);
    EXPECT_EQ(dialog->shownNames(), QStringList{"Niger"});

    env.service.reply("/api/user/setCountryId", CannedReply::envelope(200));
    dialog->confirm();
    ASSERT_TRUE(env.waitFor([&] { return !service->dialogTags().contains(ContryDialog::kTag); }));
    EXPECT_EQ(env.service.last().body, R"({"countryId":10})");
    EXPECT_EQ(env.vm()->model().setCountryId, 10);
    EXPECT_FALSE(service->loadingOpen());
}

TEST_F(ContryDialogTest, AFailedSaveStillClosesAndKeepsTheCountry)
{
    // No entry has id 0, so nothing is marked even after the delay, and OK waits for a tap.
    ContryDialog* dialog = open(0);
    env.clock.advance(ContryListVM::kSelectDelayMs);
    EXPECT_FALSE(okEnabled(dialog));
    dialog->tapCountry(7);
    EXPECT_TRUE(okEnabled(dialog));
    env.service.reply("/api/user/setCountryId", CannedReply::envelope(2004));
    dialog->confirm();
    ASSERT_TRUE(env.waitFor([&] { return !service->dialogTags().contains(ContryDialog::kTag); }));
    EXPECT_EQ(env.vm()->model().setCountryId, signedInUser().setCountryId);
    EXPECT_EQ(env.toasts, QStringList{QStringLiteral("NetworkCode2004")});
}

TEST_F(ContryDialogTest, NoMatchShowsNoDataAndClearingBringsTheListBack)
{
    ContryDialog* dialog = open(7);
    env.clock.advance(ContryListVM::kSelectDelayMs);
    dialog->search()->setText(QStringLiteral("qq"));
    EXPECT_TRUE(dialog->shownNames().isEmpty());
    EXPECT_FALSE(dialog->okButton());
    ASSERT_TRUE(dialog->findChild<NullBoxWidget*>());
    dialog->search()->setText(QString());
    EXPECT_EQ(dialog->shownNames(), (QStringList{"Germany", "Niger", ""}));
    // The mark on 7 outlives the filter that hid it, so OK is enabled again without another tap.
    EXPECT_TRUE(okEnabled(dialog));
}

TEST_F(ContryDialogTest, HighlightFollowsTheTypedCase)
{
    const QString theme = QColor::fromRgba(kThemeColor).name();
    // Characters are judged one by one and by case, unlike in the search. "N" differs from "n" and
    // "i" was not typed, so both stay black; "<" was typed, gets the theme colour and is escaped.
    const QString html = ContryDialog::highlighted(QStringLiteral("Ni<"), QStringLiteral("n<"));
    EXPECT_EQ(html, QStringLiteral("<span style=\"color:#000000\">N</span>"
                                   "<span style=\"color:#000000\">i</span>"
                                   "<span style=\"color:%1\">&lt;</span>").arg(theme));
}

} // namespace
