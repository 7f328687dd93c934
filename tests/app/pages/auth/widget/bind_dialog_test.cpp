/*
 * Drives the dialog that binds and unbinds sign-in methods, from the tap on a row to the request
 * and the row's new state. The fixture puts one user in both store and view model, opens the
 * dialog and clicks its rows with mouse events. Removal passes through a confirmation, or through
 * a notice when only one method is left. Binding shows a waiting dialog while a code is polled for
 * on the fake clock, so tests must advance that clock by a poll interval before a reply can
 * matter.
 */
#include "auth_widget_fixture.h"

#include "pages/auth/widget/bind_dialog.h"
#include "pages/auth/widget/email_check_dialog.h"
#include "widget/views/tile_widget.h"

#include <QTest>

namespace {

class BindDialogTest : public AuthWidgetFixture {
protected:
    // Returns null when no dialog opened or when the newest one holds no BindDialog. The user is
    // set before the dialog is built, so the rows start from it.
    BindDialog* open(const UserModel& user)
    {
        env.storeUser(user);
        env.vm()->updataModel(user);
        showBindDialog();
        return service->dialogTags().isEmpty() ? nullptr : inDialog<BindDialog>(service->dialogTags().back());
    }
    // The state is read from the row's dynamic property; an unset property reads as false. The row
    // must exist, which rules out google here.
    static bool bound(BindDialog* dialog, ThirdPartyType type) { return dialog->row(type)->property("bound").toBool(); }
    void tap(BindDialog* dialog, ThirdPartyType type)
    {
        QTest::mouseClick(dialog->row(type), Qt::LeftButton, {}, QPoint(10, 10));
    }
    // The tag of the newest dialog whose texts include `text`.
    QString dialogShowing(const QString& text) const
    {
        // Tags are walked from the back, where the newest dialog sits, and a label has to match
        // the whole text. The result is empty when no dialog matches.
        const QStringList tags = service->dialogTags();
        for (auto it = tags.rbegin(); it != tags.rend(); ++it)
            for (QLabel* label : service->dialogContent(*it)->findChildren<QLabel*>())
                if (label->text() == text)
                    return *it;
        return {};
    }
    // `data` is raw JSON that goes into a success envelope as it stands.
    void replyCode(const std::string& data)
    {
        env.service.reply("/api/user/getLoginCode", CannedReply::envelope(200, data));
    }
    // Counts over all requests recorded so far in the test, so a result of 0 means that the path
    // was not called at any point before.
    size_t requestsTo(const std::string& path) const
    {
        size_t n = 0;
        for (const RecordedRequest& r : env.service.requests())
            n += r.path == path;
        return n;
    }
};

// Without the e-mail, Apple is the one method this user has left, which is the case that the
// dialog protects from removal.
UserModel appleOnly()
{
    UserModel user = signedInUser();
    user.email.clear();
    return user;
}

// A googleId is set on purpose: google has no row even for a user who is bound to it. The second
// half changes the user while the dialog is open and expects the row to follow at once, without
// running the event loop.
TEST_F(BindDialogTest, RowsShowTheBoundMethodsAndFollowTheUser)
{
    UserModel user = signedInUser();
    user.amazonId = QStringLiteral("amz-1");
    user.googleId = QStringLiteral("g-1");
    BindDialog* dialog = open(user);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->row(ThirdPartyType::google));
    EXPECT_TRUE(bound(dialog, ThirdPartyType::apple));
    EXPECT_FALSE(bound(dialog, ThirdPartyType::facebook));
    EXPECT_TRUE(bound(dialog, ThirdPartyType::amazon));
    user.appleId.clear();
    env.vm()->updataModel(user);
    EXPECT_FALSE(bound(dialog, ThirdPartyType::apple));
}

// The notice replaces the removal question altogether, and its goBind button closes it and opens
// the e-mail dialog with code type 2. No removal request may go out on this path.
TEST_F(BindDialogTest, TheOnlyWayInIsNeverRemovedButLeadsToBindingAnAddress)
{
    BindDialog* dialog = open(appleOnly());
    tap(dialog, ThirdPartyType::apple);
    ASSERT_TRUE(service->dialogTags().contains(BindDialog::kCantUnbindTag));
    EXPECT_FALSE(service->dialogTags().contains(BindDialog::kUnbindTag));
    ASSERT_TRUE(tapButton(BindDialog::kCantUnbindTag, QStringLiteral("goBind")));
    EXPECT_FALSE(service->dialogTags().contains(BindDialog::kCantUnbindTag));
    auto* email = inDialog<EmailCheckDialog>(EmailCheckDialog::kTag);
    ASSERT_TRUE(email);
    EXPECT_EQ(email->codeType(), 2);
    EXPECT_EQ(requestsTo("/api/user/deleteThirdBinding"), 0u);
}

TEST_F(BindDialogTest, RemovalAsksThenRemovesAndTheLastOneLeftIsProtected)
{
    // Two methods, Apple and Facebook, and no e-mail: Facebook may be removed, and that leaves
    // Apple as the last one for the final tap.
    UserModel user = appleOnly();
    user.facebookId = QStringLiteral("fb-1");
    BindDialog* dialog = open(user);
    env.service.reply("/api/user/deleteThirdBinding", CannedReply::envelope(200, "true"));

    tap(dialog, ThirdPartyType::facebook);
    ASSERT_TRUE(service->dialogTags().contains(BindDialog::kUnbindTag));
    ASSERT_TRUE(tapButton(BindDialog::kUnbindTag, QStringLiteral("button_cancel")));
    EXPECT_EQ(requestsTo("/api/user/deleteThirdBinding"), 0u);

    tap(dialog, ThirdPartyType::facebook);
    ASSERT_TRUE(tapButton(BindDialog::kUnbindTag, QStringLiteral("button_ok")));
    ASSERT_TRUE(env.waitFor([&] { return !bound(dialog, ThirdPartyType::facebook); }));
    // The number is taken from typeId(), so the test checks that the row's own type is sent
    // without fixing its value here.
    EXPECT_EQ(env.service.last().body, R"({"typeId":)" + std::to_string(ThirdPartyTypeEx::typeId(ThirdPartyType::facebook)) + "}");
    EXPECT_FALSE(service->loadingOpen());

    tap(dialog, ThirdPartyType::apple);
    EXPECT_TRUE(service->dialogTags().contains(BindDialog::kCantUnbindTag));
}

// A binding takes three replies in a row: the code from the service, the token from the provider,
// and the answer of bindByFacebook. Code 2021 in the last one becomes a dialog of its own rather
// than a toast, and the row stays unbound.
TEST_F(BindDialogTest, BindingWaitsThenReportsAnAccountBoundElsewhere)
{
    BindDialog* dialog = open(signedInUser());
    replyCode(R"({"code":"CODE-bind"})");
    env.provider.reply("/v23.0/oauth/access_token", {200, R"({"access_token":"tok-FB"})"});
    env.service.reply("/api/user/bindByFacebook", CannedReply::envelope(2021));
    tap(dialog, ThirdPartyType::facebook);
    ASSERT_TRUE(service->dialogTags().contains(BindDialog::kWaitingTag));
    // Polling runs on the fake clock; one interval is enough for the first request for the code.
    env.clock.advance(ThirdLogin::kPollIntervalMs);
    ASSERT_TRUE(env.waitFor([&] { return !service->dialogTags().contains(BindDialog::kWaitingTag); }));
    // The dialog is looked up by its text, and the tag found this way is then used to press its
    // button.
    const QString failed = dialogShowing(QStringLiteral("This account is already bound"));
    ASSERT_FALSE(failed.isEmpty());
    EXPECT_FALSE(bound(dialog, ThirdPartyType::facebook));
    ASSERT_TRUE(tapButton(failed, QStringLiteral("iUnderstand")));
    EXPECT_FALSE(service->dialogTags().contains(failed));

    // A later success binds the row, and no old 2021 comes back to haunt it.
    env.service.reply("/api/user/bindByFacebook", CannedReply::envelope(200, R"("fb-account-1")"));
    tap(dialog, ThirdPartyType::facebook);
    env.clock.advance(ThirdLogin::kPollIntervalMs);
    ASSERT_TRUE(env.waitFor([&] { return bound(dialog, ThirdPartyType::facebook); }));
    EXPECT_FALSE(service->dialogTags().contains(BindDialog::kWaitingTag));
    EXPECT_TRUE(dialogShowing(QStringLiteral("This account is already bound")).isEmpty());
    EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(BindDialogTest, CancelDuringBindingSendsNothing)
{
    BindDialog* dialog = open(signedInUser());
    // A code lies ready, so a poll that survived the cancel would be answered and could carry the
    // binding on.
    replyCode(R"({"code":"CODE-bind"})");
    tap(dialog, ThirdPartyType::amazon);
    ASSERT_TRUE(tapButton(BindDialog::kWaitingTag, QStringLiteral("cancelBinding")));
    EXPECT_FALSE(service->dialogTags().contains(BindDialog::kWaitingTag));
    // Three intervals leave room for three polls, and the event loop is run so that anything
    // queued would reach the fake.
    env.clock.advance(3 * ThirdLogin::kPollIntervalMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsTo("/api/user/getLoginCode"), 0u);
    EXPECT_EQ(requestsTo("/api/user/bindByAmazon"), 0u);
    EXPECT_FALSE(bound(dialog, ThirdPartyType::amazon));
}

// The wait ends without the clock being advanced: a browser that does not open is reported right
// after the tap, before a first poll is due.
TEST_F(BindDialogTest, WithoutABrowserTheWaitEndsAndSaysWhy)
{
    BindDialog* dialog = open(signedInUser());
    env.browserOpens = false;
    tap(dialog, ThirdPartyType::amazon);
    QCoreApplication::processEvents();
    EXPECT_FALSE(service->dialogTags().contains(BindDialog::kWaitingTag));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("The browser could not be opened")});
    EXPECT_EQ(requestsTo("/api/user/getLoginCode"), 0u);
    EXPECT_FALSE(bound(dialog, ThirdPartyType::amazon));
}

TEST_F(BindDialogTest, WithoutTheBuildsProviderSettingsTheBindingIsNotAvailable)
{
    BindDialog* dialog = open(signedInUser());
    OAuthSettings settings = env.settings;
    settings.amazonClientId.clear();
    // Installed after the dialog has opened, so the tap has to work with the settings of that
    // moment. Only the copy loses its Amazon id; env.settings stays complete.
    ThirdLogin::installOAuthSettings(settings);
    tap(dialog, ThirdPartyType::amazon);
    QCoreApplication::processEvents();
    EXPECT_FALSE(service->dialogTags().contains(BindDialog::kWaitingTag));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("This sign-in is not available in this build")});
    EXPECT_TRUE(env.opened.isEmpty());
    env.clock.advance(3 * ThirdLogin::kPollIntervalMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsTo("/api/user/getLoginCode"), 0u);
    EXPECT_FALSE(bound(dialog, ThirdPartyType::amazon));
}

} // namespace
