/*
 * Drives the account settings page and its sub-dialogs through taps and direct calls, and checks
 * them against a scripted service. Each test opens the page for a chosen user model, sets the
 * reply for an endpoint, acts, waits for the outcome, then compares the widgets, the model, the
 * dialog stack and the recorded requests. Replies are looked up when a request comes in, so they
 * are set before the action that needs them. Failure replies use code 2004 and success replies use
 * 200, often one after the other on the same page to show that a refused change can be retried.
 */
#include "auth_widget_fixture.h"

#include "pages/auth/widget/cancel_account_dialog.h"
#include "pages/auth/widget/contry_dialog.h"
#include "pages/auth/widget/email_check_dialog.h"
#include "pages/auth/widget/user_image_dialog.h"
#include "pages/auth/widget/user_password_change_dialog.h"
#include "pages/auth/widget/user_setting_dialog.h"
#include "tool/file/file_tool.h"
#include "widget/input/one_line_text_field.h"
#include "widget/input/text_controller.h"
#include "widget/kit_text.h"
#include "widget/views/switch_button.h"
#include "widget/views/tile_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {

class UserSettingDialogTest : public AuthWidgetFixture {
protected:
    UserSettingDialogTest()
    {
        // Both variables are set before fileTool() is first used here, so the directories it works
        // out can fall below the test's own folder instead of the user's home.
        qputenv("XDG_CACHE_HOME", env.dir.filePath(QStringLiteral("cache")).toUtf8());
        qputenv("XDG_DATA_HOME", env.dir.filePath(QStringLiteral("home")).toUtf8());
        fileTool().configDirectory();
        // The third argument is JSON text, so the quotes inside the raw string belong to the
        // value: the data is a JSON string.
        env.service.reply("/api/user/getCountryName/7", CannedReply::envelope(200, R"("Germany")"));
    }
    // A test's picker may capture that test's local variables by reference. Replacing it with an
    // empty one here keeps a later test from calling into variables that are gone.
    ~UserSettingDialogTest() override { installAvatarFilePicker({}); }

    // Stores the user and updates the view model before the dialog opens, so the page is built
    // from this user. Returns the page found under the settings tag; callers that vary the user
    // check it for null.
    UserSettingPage* open(UserModel user)
    {
        // No address to fetch: nothing in a test reaches outside.
        user.avatar.clear();
        env.storeUser(user);
        env.vm()->updataModel(user);
        userSettingDialog();
        return inDialog<UserSettingPage>(UserSettingDialog::kTag);
    }
    // The row whose label is the message of `key`.
    static TileWidget* row(UserSettingPage* page, const QString& key)
    {
        // Rows are told apart by their translated label, since the key itself isn't compared.
        // Tiles whose text view is not a QLabel are skipped, and null means that the page has no
        // such row, which some tests expect.
        for (TileWidget* tile : page->findChildren<TileWidget*>()) {
            auto* label = qobject_cast<QLabel*>(tile->textView());
            if (label && label->text() == kitText(key))
                return tile;
        }
        return nullptr;
    }
    static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }
    // The newest dialog's content of type T.
    template <typename T>
    T* top() const
    {
        // Tags are listed oldest first, so the last one is the newest dialog. With nothing open
        // the result is null instead of a call to back() on an empty list.
        const QStringList tags = service->dialogTags();
        return tags.isEmpty() ? nullptr : inDialog<T>(tags.back());
    }
    size_t requestsTo(const std::string& path) const
    {
        size_t n = 0;
        // The comparison yields 0 or 1, so the sum counts exact path matches; a path that merely
        // begins the same way adds nothing.
        for (const RecordedRequest& r : env.service.requests())
            n += r.path == path;
        return n;
    }
};

// Walks through the combinations of address and verified flag and checks the notice strip, the
// address text and colour, the arrow, the password row and what a tap on the email row opens.
TEST_F(UserSettingDialogTest, RowsFollowTheAddressState)
{
    // The last case shows that the flag wins over the missing address for the strip and the tap,
    // while the text and the arrow follow the address: "notBound" with an arrow, yet nothing
    // opens.
    struct Case {
        const char* name;
        QString email;
        int verification;
        QString stripKey;  // empty: no strip
        QString shown;
        bool red;
        bool arrow;
        int opensCodeType;  // 0: a tap opens nothing
    } cases[] = {
        {"none", "", 0, "bindEmailForSecurity", kitText(QStringLiteral("notBound")), false, true, 2},
        {"unverified", "a@b.cd", 0, "verifyEmailForSecurity", "a@b.cd", true, true, 3},
        {"verified", "a@b.cd", 1, "", "a@b.cd", false, false, 0},
        {"verified flag without address", "", 1, "", kitText(QStringLiteral("notBound")), false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserModel user = signedInUser();
        user.email = c.email;
        user.emailVerification = c.verification;
        UserSettingPage* page = open(user);
        ASSERT_TRUE(page);
        auto* link = page->findChild<QLabel*>(QStringLiteral("noticeLink"));
        EXPECT_EQ(link != nullptr, !c.stripKey.isEmpty());
        if (link && !c.stripKey.isEmpty())
            EXPECT_TRUE(link->text().contains(kitText(c.stripKey)));
        auto* address = page->findChild<QLabel*>(QStringLiteral("emailText"));
        ASSERT_TRUE(address);
        EXPECT_EQ(address->text(), c.shown);
        EXPECT_EQ(address->styleSheet().contains(QStringLiteral("#e53935")), c.red);
        // The label's parent holds the label itself and, where one is shown, the arrow, hence 2 or
        // 1 direct children.
        EXPECT_EQ(address->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), c.arrow ? 2 : 1);
        // Changing a password is offered only to a user with an email address.
        EXPECT_EQ(row(page, QStringLiteral("user_changePassword")) != nullptr, !c.email.isEmpty());
        for (const QString& key : {QStringLiteral("user_userImage"), QStringLiteral("user_userNickname"),
                                   QStringLiteral("countryRegion"), QStringLiteral("user_userID"),
                                   QStringLiteral("user_email"), QStringLiteral("otherLoginMethods"),
                                   QStringLiteral("user_deletedAccount")})
            EXPECT_TRUE(row(page, key)) << key.toStdString();

        tap(row(page, QStringLiteral("user_email")));
        auto* email = inDialog<EmailCheckDialog>(EmailCheckDialog::kTag);
        // A missing dialog is mapped to 0, so one comparison covers both the wrong code type and a
        // dialog that should not have opened.
        EXPECT_EQ(email ? email->codeType() : 0, c.opensCodeType);
        if (email && link) {
            // The dialog from the tap is closed first; otherwise the lookup after the link signal
            // would find that one and prove nothing about the link.
            dismissDialog(EmailCheckDialog::kTag);
            emit link->linkActivated(QStringLiteral("email"));
            EXPECT_TRUE(inDialog<EmailCheckDialog>(EmailCheckDialog::kTag));
        }
        // Empties the stack, settings included, so the next case opens a fresh page for its own
        // user.
        while (!service->dialogTags().isEmpty())
            service->dismiss();
    }
    // Opening a dialog for an address sends no code by itself.
    EXPECT_EQ(requestsTo("/api/user/sendEmailVerificationCode") + requestsTo("/api/user/getBindingEmailCode"), 0u);
}

TEST_F(UserSettingDialogTest, CountryIdAndBoundProviders)
{
    UserModel user = signedInUser();
    user.googleId = QStringLiteral("g");
    user.facebookId = QStringLiteral("f");
    UserSettingPage* page = open(user);
    // A nickname being typed when the country's name arrives stays.
    page->tapNicknameRow();
    page->nicknameInput()->setText(QStringLiteral("typing"));
    // The name arrives by request, so the label is looked up anew on each poll and may be missing
    // at first.
    ASSERT_TRUE(env.waitFor([&] {
        auto* name = page->findChild<QLabel*>(QStringLiteral("countryName"));
        return name && name->text() == QStringLiteral("Germany");
    }));
    EXPECT_EQ(requestsTo("/api/user/getCountryName/7"), 1u);
    ASSERT_TRUE(page->nicknameInput());
    EXPECT_EQ(page->nicknameInput()->text(), QStringLiteral("typing"));
    page->tapNicknameRow();
    QStringList icons;
    for (QWidget* label : row(page, QStringLiteral("otherLoginMethods"))->findChildren<QWidget*>())
        if (label->objectName().startsWith(QStringLiteral("assets/")))
            icons.append(label->objectName());
    // The order counts as well as the set: Apple, Google, Facebook.
    EXPECT_EQ(icons, (QStringList{"assets/icons/icon_apple@2x.png", "assets/icons/icon_google@2x.png",
                                  "assets/icons/icon_facebook@2x.png"}));

    tap(row(page, QStringLiteral("user_userID")));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("42"));
    EXPECT_EQ(toastTexts(), QStringList{kitText(QStringLiteral("Copied_to_clipboard"))});

    tap(row(page, QStringLiteral("countryRegion")));
    EXPECT_TRUE(inDialog<ContryDialog>(ContryDialog::kTag));
}

// Covers saving an unchanged name, which must end editing without a request or toast, and then a
// refused and an accepted change.
TEST_F(UserSettingDialogTest, NicknameSavesOnlyAChange)
{
    UserSettingPage* page = open(signedInUser());
    tap(row(page, QStringLiteral("user_userNickname")));
    ASSERT_TRUE(page->nicknameEditing());
    ASSERT_TRUE(page->nicknameInput());
    EXPECT_EQ(page->nicknameInput()->text(), QStringLiteral("Old"));
    page->saveNickname();
    EXPECT_FALSE(page->nicknameEditing());
    EXPECT_EQ(requestsTo("/api/user/nickname"), 0u);
    EXPECT_TRUE(toastTexts().isEmpty());

    // The refusal has to come first. It leaves "Old" in the model, so "New" is still a change in
    // the second round; in the reverse order the second save would find nothing to change and send
    // no request.
    for (const int ret : {2004, 200}) {
        SCOPED_TRACE(ret);
        env.service.reply("/api/user/nickname", CannedReply::envelope(ret));
        // Looked up again in each round instead of trusting a pointer from before the last reply.
        page = inDialog<UserSettingPage>(UserSettingDialog::kTag);
        page->tapNicknameRow();
        page->nicknameInput()->setText(QStringLiteral("New"));
        page->saveNickname();
        EXPECT_TRUE(service->loadingOpen());
        ASSERT_TRUE(env.waitFor([&] { return !service->loadingOpen(); }));
        EXPECT_FALSE(page->nicknameEditing());
        EXPECT_TRUE(toastTexts().contains(kitText(ret == 200 ? QStringLiteral("tips_changeSuccess") : QStringLiteral("tips_changeFailed"))));
        EXPECT_EQ(env.vm()->model().nickname, ret == 200 ? QStringLiteral("New") : QStringLiteral("Old"));
        EXPECT_EQ(service->dialogTags(), QStringList{UserSettingDialog::kTag});
    }
}

// The switch follows the model, not the tap: it keeps the stored value and is disabled until the
// answer is in, and a refusal leaves it where it was.
TEST_F(UserSettingDialogTest, NewsletterSwitchWaitsForTheServiceAndShowsItsAnswer)
{
    UserSettingPage* page = open(signedInUser());
    ASSERT_TRUE(page->subscribeSwitch()->value());
    // In hold mode the reply is kept back until releaseHeld(), which gives the test a stable
    // moment to look at the page while the request is running.
    env.service.reply("/api/user/subscribe", {200, R"({"ret":200,"msg":"ok","data":null})", "application/json",
                                              CannedReply::Mode::hold});
    tap(page->subscribeSwitch());
    // While the request runs: the stored value, no second request.
    EXPECT_TRUE(page->subscribeSwitch()->value());
    EXPECT_FALSE(page->subscribeSwitch()->isEnabled());
    // Called directly because a disabled switch would swallow a click. This checks that the page
    // itself refuses a second request, and the count of 1 further down confirms it.
    page->toggleSubscribe();
    ASSERT_TRUE(env.waitFor([&] { return env.service.requestCount() >= 1; }));
    env.service.releaseHeld();
    ASSERT_TRUE(env.waitFor([&] { return env.vm()->model().isSubscribe == 0; }));
    page = inDialog<UserSettingPage>(UserSettingDialog::kTag);
    EXPECT_FALSE(page->subscribeSwitch()->value());
    EXPECT_TRUE(page->subscribeSwitch()->isEnabled());
    EXPECT_EQ(requestsTo("/api/user/subscribe"), 1u);
    EXPECT_EQ(env.service.last().query, "");

    env.service.reply("/api/user/subscribe", CannedReply::envelope(2004));
    tap(page->subscribeSwitch());
    // A refusal changes nothing in the model that could be waited for, so the wait is for the
    // second request and for its reply to be closed.
    ASSERT_TRUE(env.waitFor([&] { return requestsTo("/api/user/subscribe") == 2 && env.net.openReplies() == 0; }));
    QCoreApplication::processEvents();
    page = inDialog<UserSettingPage>(UserSettingDialog::kTag);
    EXPECT_FALSE(page->subscribeSwitch()->value());
    EXPECT_TRUE(page->subscribeSwitch()->isEnabled());
    EXPECT_EQ(env.vm()->model().isSubscribe, 0);
}

// Signing out must close the settings dialog and not the toast that was opened after it, so
// closing has to go by tag and not by whatever is newest.
TEST_F(UserSettingDialogTest, SignOutClosesTheSettingsEvenWithAToastShowing)
{
    env.service.reply("/api/user/exitLogin", CannedReply::envelope(200));
    UserSettingPage* page = open(signedInUser());
    // Opening the settings a second time must not stack another copy under the same tag.
    userSettingDialog();
    EXPECT_EQ(service->dialogTags(), QStringList{UserSettingDialog::kTag});
    showToastLocalize(QStringLiteral("Copied_to_clipboard"));
    for (AppButton* button : page->findChildren<AppButton*>())
        if (button->args().title == QStringLiteral("user_logout"))
            button->click();
    EXPECT_FALSE(service->dialogTags().contains(UserSettingDialog::kTag));
    EXPECT_EQ(service->toastCount(), 1);
    // The settings close at once on the click, while the login ends a little later and has to be
    // waited for.
    ASSERT_TRUE(env.waitFor([&] { return !env.vm()->hasLogin(); }));
}

// The confirm button stays disabled for ten seconds; after that a refused request keeps everything
// as it was and an accepted one signs the user out.
TEST_F(UserSettingDialogTest, DeletionCountsDownThenSignsOutOnlyWhenConfirmed)
{
    UserSettingPage* page = open(signedInUser());
    tap(row(page, QStringLiteral("user_deletedAccount")));
    auto* dialog = top<CancelAccountDialog>();
    ASSERT_TRUE(dialog);
    // Each pass checks the title and then moves the test clock by one second: "OK(10s)" at the
    // start, "OK(1s)" in the tenth pass, and "button_ok" after the tenth step. No real time has to
    // pass.
    for (int left = 10; left >= 1; --left) {
        SCOPED_TRACE(left);
        EXPECT_EQ(dialog->okButton()->args().title, QStringLiteral("OK(%1s)").arg(left));
        EXPECT_FALSE(dialog->okButton()->args().isEnable);
        // Clicking during the countdown must have no effect; the request count after the loop
        // confirms it for all ten clicks.
        dialog->okButton()->click();
        EXPECT_FALSE(service->loadingOpen());
        env.clock.advance(1000);
    }
    EXPECT_EQ(dialog->okButton()->args().title, QStringLiteral("button_ok"));
    EXPECT_TRUE(dialog->okButton()->args().isEnable);
    EXPECT_EQ(requestsTo("/api/user/cancelAccount"), 0u);

    env.service.reply("/api/user/cancelAccount", CannedReply::envelope(2004));
    dialog->okButton()->click();
    ASSERT_TRUE(env.waitFor([&] { return requestsTo("/api/user/cancelAccount") == 1 && !service->loadingOpen(); }));
    // The settings and the deletion dialog are both still open, and the button is enabled again
    // without a new countdown.
    EXPECT_EQ(service->dialogTags().size(), 2);
    EXPECT_TRUE(env.vm()->hasLogin());
    EXPECT_TRUE(dialog->okButton()->args().isEnable);

    env.service.reply("/api/user/cancelAccount", CannedReply::envelope(200));
    dialog->okButton()->click();
    // Success closes the settings too, since they belong to an account that is no longer signed
    // in.
    ASSERT_TRUE(env.waitFor([&] { return service->dialogTags().isEmpty(); }));
    EXPECT_FALSE(env.vm()->hasLogin());
    EXPECT_FALSE(service->loadingOpen());
}

TEST_F(UserSettingDialogTest, PasswordChangeNeedsSixCharactersInEachField)
{
    UserSettingPage* page = open(signedInUser());
    tap(row(page, QStringLiteral("user_changePassword")));
    auto* dialog = top<UserPasswordChangeDialog>();
    ASSERT_TRUE(dialog);
    // The limit is tested on both sides and per field: five characters in either one keep saving
    // disabled, six in both enable it.
    struct Case {
        const char* current;
        const char* next;
        bool enabled;
    } cases[] = {{"12345", "123456", false}, {"123456", "12345", false}, {"123456", "abcdef", true}, {"", "", false}};
    for (const Case& c : cases) {
        dialog->currentPassword()->setText(QString::fromUtf8(c.current));
        dialog->newPassword()->setText(QString::fromUtf8(c.next));
        EXPECT_EQ(dialog->saveEnabled(), c.enabled) << c.current << " / " << c.next;
    }
    EXPECT_EQ(dialog->currentField()->field()->echoMode(), QLineEdit::Password);
    // The right box switches between hidden and readable text for its own field only, so the new
    // password must remain hidden.
    QTest::mouseClick(dialog->currentField(), Qt::LeftButton, {}, dialog->currentField()->rightBox().center());
    EXPECT_EQ(dialog->currentField()->field()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(dialog->newField()->field()->echoMode(), QLineEdit::Password);
    QTest::mouseClick(dialog->currentField(), Qt::LeftButton, {}, dialog->currentField()->rightBox().center());
    EXPECT_EQ(dialog->currentField()->field()->echoMode(), QLineEdit::Password);

    dialog->currentPassword()->setText(QStringLiteral("old-pw-1"));
    dialog->newPassword()->setText(QStringLiteral("new-pw-1"));
    env.service.reply("/api/user/changePassword", CannedReply::envelope(2004));
    dialog->save();
    ASSERT_TRUE(env.waitFor([&] { return !service->loadingOpen() && requestsTo("/api/user/changePassword") == 1; }));
    // After a refusal the same dialog stays open with the typed text, so the user can correct it
    // and try again.
    EXPECT_EQ(top<UserPasswordChangeDialog>(), dialog);
    EXPECT_EQ(dialog->newPassword()->text(), QStringLiteral("new-pw-1"));

    env.service.reply("/api/user/changePassword", CannedReply::envelope(200));
    dialog->save();
    ASSERT_TRUE(env.waitFor([&] { return service->dialogTags() == QStringList{UserSettingDialog::kTag}; }));
    // The body is compared as text, so key order and spacing count too.
    EXPECT_EQ(env.service.last().body, R"({"newPassword":"new-pw-1","oldPassword":"old-pw-1"})");
    EXPECT_TRUE(toastTexts().contains(kitText(QStringLiteral("tips_changeSuccess"))));
    EXPECT_TRUE(env.vm()->hasLogin());
}

// Runs through a cancelled pick, then a real one, the upload and the new address in the model.
TEST_F(UserSettingDialogTest, AvatarIsPickedPreparedAndUploaded)
{
    const QString picked = env.dir.filePath(QStringLiteral("me.jpeg"));
    ASSERT_TRUE(QImage(400, 200, QImage::Format_RGB32).save(picked, "jpeg"));
    // The picker captures this flag by reference, so one installed function first acts as a
    // cancelled choice and later returns the picture.
    bool cancel = true;
    installAvatarFilePicker([&]() -> std::optional<ImageTool::PickedFile> {
        if (cancel)
            return std::nullopt;
        return ImageTool::PickedFile{picked, QStringLiteral("me.jpeg")};
    });
    UserSettingPage* page = open(signedInUser());
    tap(row(page, QStringLiteral("user_userImage")));
    auto* dialog = top<UserImageDialog>();
    ASSERT_TRUE(dialog);
    // Save without a picked picture: the service's address is no file.
    dialog->save();
    dialog->pick();
    // A cancelled pick leaves the choice at the avatar from the model, and neither that nor the
    // earlier save may upload anything.
    EXPECT_EQ(dialog->chosenPath(), env.vm()->model().avatar);
    EXPECT_EQ(requestsTo("/api/user/uploadAvatar"), 0u);

    cancel = false;
    dialog->pick();
    // Saving closes the dialog, so its choice is read before.
    const QString prepared = dialog->chosenPath();
    // The prepared picture is a separate file in the cache directory with the ending .jpg,
    // although the picked one is named me.jpeg.
    ASSERT_TRUE(prepared.endsWith(QStringLiteral(".jpg")));
    EXPECT_TRUE(prepared.startsWith(fileTool().cacheDirectoryPath()));
    env.service.reply("/api/user/uploadAvatar", CannedReply::envelope(200, R"("https://cdn.example/me.jpg")"));
    dialog->save();
    ASSERT_TRUE(env.waitFor([&] { return service->dialogTags() == QStringList{UserSettingDialog::kTag}; }));
    const RecordedRequest sent = env.service.last();
    EXPECT_EQ(sent.fileName, QFileInfo(prepared).fileName().toStdString());
    // The picture is scaled down with its proportions kept: 400 by 200 times 0.75 gives 300 by
    // 150. The size is read from the uploaded bytes, not from the file on disk.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(sent.fileContent)).size(), QSize(300, 150));
    // The address in the reply's data becomes the model's avatar, not the local path that was
    // uploaded.
    EXPECT_EQ(env.vm()->model().avatar, QStringLiteral("https://cdn.example/me.jpg"));
}

} // namespace
