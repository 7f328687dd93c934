/*
 * Drives the form that sends and confirms an e-mail code, and the dialog around it, against canned
 * replies and a clock moved by hand, so button labels, states and request bodies can be compared
 * exactly. A form test builds a field with make(), types an address and calls send(), which clicks
 * and waits for the answer. A dialog test goes through emailCheckDialog() and waits until the user
 * model shows the result. Countdowns are kept by address outside the fields, so they outlast a
 * closed field and have to be cleared between tests. A canned reply must be in place before the
 * click that needs it.
 */
#include "auth_widget_fixture.h"

#include "pages/auth/widget/auth_button.h"
#include "pages/auth/widget/email_check_dialog.h"
#include "pages/auth/widget/verification_email_widget.h"
#include "tool/timer/email_time_loop_vm.h"
#include "widget/input/text_controller.h"

#include <memory>

namespace {

class VerificationEmailWidgetTest : public AuthWidgetFixture {
protected:
    // Cleared before and after each test, because a count left running for an address would start
    // the next field for it with a disabled button.
    VerificationEmailWidgetTest() { emailTimeLoopVMProvider().clear(); }
    ~VerificationEmailWidgetTest() override { emailTimeLoopVMProvider().clear(); }

    // With `email` empty the address comes from what the test types. The confirm callback writes
    // to the fixture, so a field must not outlive the test that made it.
    std::unique_ptr<VerificationEmailWidget> make(int kind, std::optional<QString> email = std::nullopt, bool autoSend = false)
    {
        auto field = std::make_unique<VerificationEmailWidget>(
            [this](const QString& e, const QString& p, const QString& c) { confirmed.append({e, p, c}); }, kind, 420,
            autoSend, email);
        field->show();
        return field;
    }

    // Taps the send button and waits for the request's answer.
    void send(VerificationEmailWidget& field, size_t expectedRequests)
    {
        // `expectedRequests` is the running total since the test began, not the number for this
        // click: a second send passes 2. A failed assertion in here ends only this helper, and the
        // test body goes on.
        field.sendButton()->click();
        ASSERT_TRUE(env.settle(env.service, expectedRequests));
        // The loading overlay closes when the request is over, so the caller's checks see the
        // state the answer led to.
        ASSERT_TRUE(env.waitFor([&] { return !service->loadingOpen(); }));
    }

    QList<QStringList> confirmed;
};

TEST_F(VerificationEmailWidgetTest, EachKindSendsToItsPath)
{
    struct Case {
        int kind;
        const char* path;
    } cases[] = {{1, "/api/user/sendVerificationCode"}, {2, "/api/user/getBindingEmailCode"},
                 {3, "/api/user/sendEmailVerificationCode"}};
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        env.service.reply(c.path, CannedReply::envelope(200));
        const QString address = QStringLiteral("k%1@b.cd").arg(c.kind);
        // Kind 3 is given its address on construction, while kinds 1 and 2 read it from the input
        // typed below.
        auto field = make(c.kind, c.kind == 3 ? std::optional<QString>(address) : std::nullopt);
        if (c.kind != 3)
            field->emailText()->setText(address);
        else
            field->codeText()->setText(QStringLiteral("1"));
        send(*field, ++sent);
        EXPECT_EQ(env.service.last().path, c.path);
        EXPECT_EQ(env.service.last().body, QStringLiteral(R"({"email":"%1"})").arg(address).toStdString());
        // State 2 is the countdown. The next test shows the other two: 0 while the address is not
        // acceptable, 1 when it can be sent.
        EXPECT_EQ(field->sendState(), 2);
        EXPECT_TRUE(toastTexts().contains(QStringLiteral("Verification code sent")));
    }
}

TEST_F(VerificationEmailWidgetTest, CountdownLabelsThenOneSendPerIdleCountdown)
{
    env.service.reply("/api/user/sendVerificationCode", CannedReply::envelope(200));
    auto field = make(1);
    EXPECT_FALSE(field->sendButton()->isEnabled());
    // One letter after the last dot is too short and two are enough, so these two addresses sit on
    // either side of the limit.
    field->emailText()->setText(QStringLiteral("a@b.c"));
    EXPECT_EQ(field->sendState(), 0);
    EXPECT_FALSE(field->sendButton()->isEnabled());
    field->emailText()->setText(QStringLiteral("a@b.cd"));
    EXPECT_EQ(field->sendState(), 1);
    EXPECT_TRUE(field->sendButton()->isEnabled());

    send(*field, 1);
    EXPECT_EQ(field->sendButton()->titleKey(), QStringLiteral("60s"));
    EXPECT_FALSE(field->sendButton()->isEnabled());
    // Each second takes one off: the first step turns 60s into 59s and the 59th leaves 1s.
    for (int n = 59; n >= 1; --n) {
        env.clock.advance(1000);
        ASSERT_EQ(field->sendButton()->titleKey(), QString::number(n) + QStringLiteral("s"));
    }
    // A tap while it counts sends nothing.
    field->sendVerify();
    QCoreApplication::processEvents();
    EXPECT_EQ(env.service.requestCount(), 1u);

    // This is the 60th second: the label goes from 1s straight to the idle text and never shows
    // 0s.
    env.clock.advance(1000);
    EXPECT_EQ(field->sendButton()->titleKey(), QStringLiteral("user_freeGet"));
    EXPECT_TRUE(field->sendButton()->isEnabled());
    // The button that looks ready sends at once (also before the countdown's own end at 61 s).
    send(*field, 2);
    EXPECT_EQ(field->sendButton()->titleKey(), QStringLiteral("60s"));

    // Sticky countdown mode: an unacceptable address does not leave it.
    field->emailText()->setText(QStringLiteral("nope"));
    EXPECT_EQ(field->sendState(), 2);

    // After the countdown has ended, a new field for the address shows no negative count.
    env.clock.advance(70'000);
    auto again = make(1);
    again->emailText()->setText(QStringLiteral("a@b.cd"));
    EXPECT_EQ(again->sendButton()->titleKey(), QStringLiteral("user_freeGet"));
    // Reads the shared countdown itself, since an idle label alone would not prove that it has
    // stopped.
    EXPECT_EQ(emailTimeLoopVMProvider().read(QStringLiteral("a@b.cd"))->state(), 0);
}

TEST_F(VerificationEmailWidgetTest, FailedRequestLeavesTheButtonReady)
{
    // The request gets through, but the envelope carries a code other than 200. Only a successful
    // answer may start the minute, so the user can try again at once.
    env.service.reply("/api/user/getBindingEmailCode", CannedReply::envelope(2008));
    auto field = make(2);
    field->emailText()->setText(QStringLiteral("f@b.cd"));
    send(*field, 1);
    EXPECT_EQ(field->sendState(), 1);
    EXPECT_EQ(field->sendButton()->titleKey(), QStringLiteral("user_freeGet"));
    EXPECT_TRUE(field->sendButton()->isEnabled());
    EXPECT_FALSE(emailTimeLoopVMProvider().read(QStringLiteral("f@b.cd"))->isRunning());
    EXPECT_FALSE(toastTexts().contains(QStringLiteral("Verification code sent")));
}

TEST_F(VerificationEmailWidgetTest, ReopenedWithinTheMinuteShowsTheRemainingSeconds)
{
    env.service.reply("/api/user/sendEmailVerificationCode", CannedReply::envelope(200));
    {
        auto first = make(3, QStringLiteral("v@b.cd"), true);
        // The automatic send waits a moment after the field is built, and 600 ms is enough for it
        // to go out.
        env.clock.advance(600);
        ASSERT_TRUE(env.settle(env.service, 1));
        ASSERT_TRUE(env.waitFor([&] { return first->sendState() == 2; }));
    }
    env.clock.advance(10'000);
    auto second = make(3, QStringLiteral("v@b.cd"), true);
    // Until its own delay has passed, the new field has not yet joined the running count.
    EXPECT_EQ(second->sendState(), 0);
    env.clock.advance(600);
    QCoreApplication::processEvents();
    // The second field also has automatic send on, but the running count holds it back. By now
    // 10,000 + 600 ms have passed since the count began, which is 10 whole seconds, so 60 - 10
    // gives 50s.
    EXPECT_EQ(env.service.requestCount(), 1u);
    EXPECT_EQ(second->sendButton()->titleKey(), QStringLiteral("50s"));

    // Automatic send without an address requests nothing.
    auto empty = make(2, std::nullopt, true);
    env.clock.advance(600);
    QCoreApplication::processEvents();
    EXPECT_EQ(env.service.requestCount(), 1u);
}

TEST_F(VerificationEmailWidgetTest, ConfirmNeedsTheInputsOfItsKind)
{
    struct Case {
        int kind;
        QString password;
        bool valid;
    } cases[] = {
        {1, "12345", false}, {1, "123456", true}, {2, QString(20, QLatin1Char('x')), true},
        {2, QString(21, QLatin1Char('x')), false}, {3, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto field = make(c.kind, c.kind == 3 ? std::optional<QString>(QStringLiteral("c@b.cd")) : std::nullopt);
        if (c.kind != 3)
            field->emailText()->setText(QStringLiteral("c@b.cd"));
        field->passwordText()->setText(c.password);
        // The code is still missing here, so even a valid password must not enable the button.
        EXPECT_FALSE(field->confirmButton()->isEnabled());
        field->codeText()->setText(QStringLiteral("9"));
        EXPECT_EQ(field->confirmButton()->isEnabled(), c.valid);
        confirmed.clear();
        // Clicking a disabled button does nothing, so the invalid cases must leave the list empty.
        field->confirmButton()->click();
        EXPECT_EQ(confirmed.size(), c.valid ? 1 : 0);
    }
}

class EmailCheckDialogTest : public AuthWidgetFixture {};

TEST_F(EmailCheckDialogTest, VerifiesByCode)
{
    UserModel user = signedInUser();
    // A user with an address that is not yet verified gets the form of kind 3, which needs only
    // the code.
    user.emailVerification = 0;
    env.vm()->updataModel(user);
    emailCheckDialog(user.email);
    // Borrowed from the open dialog, so it must not be used once the successful answer below has
    // closed it.
    auto* dialog = inDialog<EmailCheckDialog>(EmailCheckDialog::kTag);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->codeType(), 3);
    EXPECT_EQ(inDialog<PublicDialogWidget>(EmailCheckDialog::kTag)->titleLabel()->text(), QStringLiteral("Verify Email"));
    dialog->field()->codeText()->setText(QStringLiteral("Ab-12"));

    // The code travels in the path, not in a body. A refusal has to keep the dialog open with the
    // typed code, so that the user can correct it.
    env.service.reply("/api/user/verifyEmailByCode/Ab-12", CannedReply::envelope(2007));
    dialog->field()->confirmButton()->click();
    ASSERT_TRUE(env.settle(env.service, 1));
    ASSERT_TRUE(env.waitFor([&] { return !service->loadingOpen(); }));
    EXPECT_TRUE(service->dialogTags().contains(EmailCheckDialog::kTag));
    EXPECT_EQ(dialog->field()->codeText()->text(), QStringLiteral("Ab-12"));

    // The same path now answers with success, so the second click differs from the first only in
    // the reply.
    env.service.reply("/api/user/verifyEmailByCode/Ab-12", CannedReply::envelope(200));
    dialog->field()->confirmButton()->click();
    ASSERT_TRUE(env.waitFor([&] { return env.vm()->model().emailVerification == 1; }));
    EXPECT_TRUE(service->dialogTags().isEmpty()) << service->dialogTags().join(',').toStdString();
    EXPECT_EQ(env.service.last().path, "/api/user/verifyEmailByCode/Ab-12");
}

TEST_F(EmailCheckDialogTest, BindsAnAddressAndSaysSo)
{
    UserModel user = signedInUser();
    // Without an address the dialog turns to kind 2, which binds a new one and asks for a password
    // as well.
    user.email.clear();
    env.vm()->updataModel(user);
    emailCheckDialog(QString());
    auto* dialog = inDialog<EmailCheckDialog>(EmailCheckDialog::kTag);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->codeType(), 2);
    dialog->field()->emailText()->setText(QStringLiteral("bound@b.cd"));
    dialog->field()->codeText()->setText(QStringLiteral("555"));
    // Address and code are already filled in, so the five-character password is the one thing that
    // keeps the button disabled.
    dialog->field()->passwordText()->setText(QStringLiteral("12345"));
    EXPECT_FALSE(dialog->field()->confirmButton()->isEnabled());
    dialog->field()->passwordText()->setText(QStringLiteral("pw-for-mail"));
    env.service.reply("/api/user/bindEmail", CannedReply::envelope(200));
    dialog->field()->confirmButton()->click();
    ASSERT_TRUE(env.waitFor([&] { return env.vm()->model().email == QStringLiteral("bound@b.cd"); }));
    EXPECT_EQ(env.service.last().body, R"({"email":"bound@b.cd","code":"555","password":"pw-for-mail"})");
    EXPECT_EQ(env.vm()->model().emailVerification, 1);
    // Exactly one dialog is left: the form has closed and the notice has taken its place.
    ASSERT_EQ(service->dialogTags().size(), 1);
    QWidget* notice = service->dialogContent(service->dialogTags().last());
    QStringList texts;
    for (QLabel* label : notice->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Binding Successful")) || texts.join('|').contains(QStringLiteral("Bind")))
        << texts.join('|').toStdString();
    EXPECT_TRUE(tapButton(service->dialogTags().last(), QStringLiteral("iUnderstand")));
    // value(0) yields an empty tag when no dialog is left, where first() would need a non-empty
    // list.
    EXPECT_FALSE(tapButton(service->dialogTags().value(0), QStringLiteral("button_ok")));
}

} // namespace
