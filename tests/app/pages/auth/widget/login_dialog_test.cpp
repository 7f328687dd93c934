/*
 * Exercises the sign-in dialog as a user meets it: the main page with its provider tiles, and the
 * e-mail, register and forgotten-password pages behind it. Consent to the terms lives in a shared
 * provider and gates the sign-in methods, so most tests call agree() before they tap a tile.
 * Browser sign-ins then depend on three controls in env: canned replies, whether the browser
 * opens, and the fake clock that drives polling. Results are read from the open dialog tags, the
 * toasts on screen and the requests recorded by the fake service.
 */
#include "auth_widget_fixture.h"

#include "pages/auth/widget/auth_button.h"
#include "pages/auth/widget/email_check_dialog.h"
#include "pages/auth/widget/email_login_widget.h"
#include "pages/auth/widget/login_dialog.h"
#include "pages/auth/widget/login_type_widget.h"
#include "pages/auth/widget/register_widget.h"
#include "pages/auth/widget/user_agreement_widget.h"
#include "pages/auth/widget/user_login_page.h"
#include "pages/auth/widget/verification_email_widget.h"
#include "manager/screen/screen_manage.h"
#include "widget/input/text_controller.h"
#include "widget/views/pz_check_box.h"

#include <QTest>
#include <QTextDocument>

namespace {

class LoginDialogTest : public AuthWidgetFixture {
protected:
    // Gives null if the dialog did not come up. With showNeedLogin set, opening also shows a toast
    // that asks the user to sign in.
    UserLoginPage* open(bool showNeedLogin = false)
    {
        loginDialog(showNeedLogin);
        return inDialog<UserLoginPage>(UserLoginPage::kDialogTag);
    }
    // Searches below the page shown at the moment, so a widget has to be fetched again after a
    // change of page; pointers from the earlier page should not be kept.
    template <typename T>
    T* pageOf(UserLoginPage* page) const { return page->pageWidget()->findChild<T*>(); }
    // change() flips the consent rather than setting it. It starts as false, so one call agrees,
    // and a second call withdraws it, as the e-mail sign-in test does.
    void agree() { agreementStateVMProvider().read()->change(); }
    void tapTile(UserLoginPage* page, ThirdPartyType type) { pageOf<LoginTypeWidget>(page)->tile(type)->click(); }
    void clickBack(UserLoginPage* page)
    {
        QTest::mouseClick(page->backRow(), Qt::LeftButton, {}, QPoint(20, 10));
    }
};

// Register and forget both lead back to the e-mail page, and that one to the main page, where a
// click on the back row has no effect.
TEST_F(LoginDialogTest, FourPagesAndTheirTransitions)
{
    UserLoginPage* page = open();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->page(), LoginPageType::mainLogin);
    EXPECT_TRUE(toastTexts().isEmpty());
    clickBack(page);
    EXPECT_EQ(page->page(), LoginPageType::mainLogin);

    // Without consent the e-mail tile would open the consent dialog and the page would stay where
    // it is.
    agree();
    tapTile(page, ThirdPartyType::email);
    ASSERT_EQ(page->page(), LoginPageType::emailLogin);
    auto* login = pageOf<EmailLoginWidget>(page);
    // Typed only so that the later check can tell a fresh page from one that was kept.
    login->emailText()->setText(QStringLiteral("typed@example.com"));
    static_cast<QAbstractButton*>(login->registerButton())->click();
    EXPECT_EQ(page->page(), LoginPageType::register_);
    clickBack(page);
    EXPECT_EQ(page->page(), LoginPageType::emailLogin);
    // A page entered again starts empty.
    EXPECT_EQ(pageOf<EmailLoginWidget>(page)->emailText()->text(), QString());
    // The signal is emitted directly, which spares the test from finding the link's position
    // inside the label.
    emit static_cast<QLabel*>(pageOf<EmailLoginWidget>(page)->forgetLink())->linkActivated(QStringLiteral("forget"));
    EXPECT_EQ(page->page(), LoginPageType::forget);
    EXPECT_TRUE(pageOf<VerificationEmailWidget>(page));
    clickBack(page);
    EXPECT_EQ(page->page(), LoginPageType::emailLogin);
    clickBack(page);
    EXPECT_EQ(page->page(), LoginPageType::mainLogin);
}

TEST_F(LoginDialogTest, NeedLoginToastOnlyWhenAsked)
{
    open(true);
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Please Log In First")});
}

// Passwords of 6 to 20 characters are accepted: 5 and 21 disable the button and show the notice.
// An empty password disables it without a notice, and so does an address with a space or line
// break at its end, since the notice is about the password alone.
TEST_F(LoginDialogTest, EmailPageEnablesSignInForValidInputOnly)
{
    UserLoginPage* page = open();
    agree();
    tapTile(page, ThirdPartyType::email);
    auto* login = pageOf<EmailLoginWidget>(page);
    struct Case {
        const char* email;
        QString password;
        bool enabled;
        bool notice;
    } cases[] = {
        {"a@b.cd", "12345", false, true},
        {"a@b.cd", "123456", true, false},
        {"a@b.cd", QString(20, QLatin1Char('x')), true, false},
        {"a@b.cd", QString(21, QLatin1Char('x')), false, true},
        {"a@b.cd", "", false, false},
        {"a@b.cd ", "123456", false, false},
        {"a@b.cd\n", "123456", false, false},
        // UTF-16 units: five characters outside the basic plane are ten units.
        {"a@b.cd", QString::fromUtf8("😀😀😀"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        login->emailText()->setText(QString::fromUtf8(c.email));
        login->passwordText()->setText(c.password);
        EXPECT_EQ(login->loginButton()->isEnabled(), c.enabled);
        EXPECT_EQ(login->passwordNotice()->text().isEmpty(), !c.notice);
    }
    // Enter with invalid input sends nothing.
    login->doLogin();
    QCoreApplication::processEvents();
    EXPECT_EQ(env.service.requestCount(), 0u);
}

TEST_F(LoginDialogTest, EmailSignInNeedsConsentThenSignsIn)
{
    UserLoginPage* page = open();
    agree();
    tapTile(page, ThirdPartyType::email);
    // Consent was needed to reach this page; it is withdrawn here so that the sign-in button has
    // to ask for it again.
    agreementStateVMProvider().read()->change();  // untick on the page
    auto* login = pageOf<EmailLoginWidget>(page);
    login->emailText()->setText(QStringLiteral("a@b.cd"));
    login->passwordText()->setText(QStringLiteral("pw-123456"));
    env.service.reply("/api/user/login", CannedReply::envelope(200, R"({"id":3,"accessToken":"tok-EMAIL"})"));

    login->loginButton()->click();
    EXPECT_TRUE(service->dialogTags().contains(QStringLiteral("showNeedAgreement")));
    // Agreeing at this point only records the consent and sends nothing. The sign-in needs the
    // second click below, unlike a tile on the main page, which carries on by itself.
    ASSERT_TRUE(tapButton(QStringLiteral("showNeedAgreement"), QStringLiteral("agreeAndContinue")));
    EXPECT_TRUE(agreementStateVMProvider().read()->state());
    QCoreApplication::processEvents();
    EXPECT_EQ(env.service.requestCount(), 0u);

    login->loginButton()->click();
    ASSERT_TRUE(env.waitFor([&] { return env.vm()->hasLogin(); }));
    EXPECT_FALSE(service->dialogTags().contains(UserLoginPage::kDialogTag));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Login Successful")});
    // Neither the token from the reply nor the typed password may appear in the log.
    EXPECT_FALSE(env.logMentions(QStringLiteral("tok-EMAIL")));
    EXPECT_FALSE(env.logMentions(QStringLiteral("pw-123456")));

    // Closed after a sign-in: the consent stays.
    UserLoginPage* again = open();
    EXPECT_TRUE(pageOf<UserAgreementWidget>(again)->checkBox()->value());
}

// Three clicks take the box through true, false and true, so consent is given when the cross
// closes the dialog. Opening it again must show an empty box, whereas a finished sign-in keeps the
// consent.
TEST_F(LoginDialogTest, ConsentStartsFalseAndTheCrossDiscardsIt)
{
    UserLoginPage* page = open();
    auto* row = pageOf<UserAgreementWidget>(page);
    EXPECT_FALSE(row->checkBox()->value());
    QTest::mouseClick(row->checkBox(), Qt::LeftButton);
    EXPECT_TRUE(row->checkBox()->value());
    QTest::mouseClick(row->checkBox(), Qt::LeftButton);
    EXPECT_FALSE(agreementStateVMProvider().read()->state());
    QTest::mouseClick(row->checkBox(), Qt::LeftButton);

    auto* frame = inDialog<PublicDialogWidget>(UserLoginPage::kDialogTag);
    ASSERT_TRUE(frame);
    static_cast<QAbstractButton*>(frame->closeButton())->click();
    EXPECT_FALSE(service->dialogTags().contains(UserLoginPage::kDialogTag));
    UserLoginPage* again = open();
    EXPECT_FALSE(pageOf<UserAgreementWidget>(again)->checkBox()->value());
}

// The tap is remembered while the question is open. Cancel leaves both page and consent as they
// were; agreeing sets the consent and then goes on to the e-mail page without another tap.
TEST_F(LoginDialogTest, ConsentDialogOkRunsChangeThenTheChosenMethod)
{
    UserLoginPage* page = open();
    tapTile(page, ThirdPartyType::email);
    EXPECT_EQ(page->page(), LoginPageType::mainLogin);
    ASSERT_TRUE(service->dialogTags().contains(QStringLiteral("showNeedAgreement")));
    ASSERT_TRUE(tapButton(QStringLiteral("showNeedAgreement"), QStringLiteral("button_cancel")));
    EXPECT_EQ(page->page(), LoginPageType::mainLogin);
    EXPECT_FALSE(agreementStateVMProvider().read()->state());

    tapTile(page, ThirdPartyType::email);
    ASSERT_TRUE(tapButton(QStringLiteral("showNeedAgreement"), QStringLiteral("agreeAndContinue")));
    EXPECT_TRUE(agreementStateVMProvider().read()->state());
    EXPECT_EQ(page->page(), LoginPageType::emailLogin);
}

// The page stays open while the language changes, so the address has to be chosen when the link is
// clicked. The two Chinese settings map to different endings: zh gives zh-Hans and zht gives
// zh-Hant.
TEST_F(LoginDialogTest, LegalLinksFollowTheInterfaceLanguage)
{
    struct Case {
        LangType lang;
        const char* link;
        const char* want;
    } cases[] = {
        {LangType::en, "agreement", "UserAgreement_en.html"},
        {LangType::zh, "privacy", "PrivacyPolicy_zh-Hans.html"},
        {LangType::zht, "agreement", "UserAgreement_zh-Hant.html"},
    };
    UserLoginPage* page = open();
    for (const Case& c : cases) {
        appLangProvider().read()->changeLang(c.lang);
        // Cleared per case, so that a size of 1 means this click opened exactly one address.
        env.opened.clear();
        emit pageOf<UserAgreementWidget>(page)->text()->linkActivated(QString::fromLatin1(c.link));
        ASSERT_EQ(env.opened.size(), 1);
        EXPECT_TRUE(env.opened[0].endsWith(QLatin1String(c.want))) << env.opened[0].toStdString();
    }
    // English is put back because other tests compare English texts. The check after it makes sure
    // that reading the terms does not count as agreeing to them.
    appLangProvider().read()->changeLang(LangType::en);
    EXPECT_FALSE(agreementStateVMProvider().read()->state());
}

// True when every ancestor of `w` up to `top` holds it whole.
bool shownWhole(const QWidget* w, const QWidget* top)
{
    // The box starts in the widget's own coordinates and is moved into those of each parent in
    // turn. A label 100 wide at x = 10 ends at 109, so a parent 105 wide, whose last column is
    // 104, would cut it. The last parent tested is `top` itself.
    QRect box(QPoint(0, 0), w->size());
    for (const QWidget* at = w; at != top && at->parentWidget(); at = at->parentWidget()) {
        box.translate(at->pos());
        if (!at->parentWidget()->rect().contains(box))
            return false;
    }
    return true;
}

// The label holds rich text; passing it through a document drops the markup and resolves entities,
// leaving the words and spaces a reader sees.
QString plainText(const QLabel* label)
{
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Runs both consent texts, the row on the page and the question in the dialog, through three
// languages. German brings long words, and the Japanese text is expected without spaces between
// its parts.
TEST_F(LoginDialogTest, ConsentTextsShowWholeWithTheirSpaces)
{
    const struct {
        LangType lang;
        const char* dialogText;
    } cases[] = {
        {LangType::en, "Please read and agree to the following before logging in User Agreement and Privacy Policy All Terms"},
        {LangType::de, "Bitte lesen Sie vor der Anmeldung Folgendes und stimmen Sie zu Nutzungsvereinbarung und "
                       "Datenschutzerklärung Alle Bedingungen"},
        {LangType::ja, "ログインする前に、以下の内容をお読みいただき同意してください利用規約とプライバシーポリシーすべての規約"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(langCode(c.lang).toStdString());
        appLangProvider().read()->changeLang(c.lang);
        UserLoginPage* page = open();
        ASSERT_TRUE(page);
        // Lets pending layout work finish before sizes are measured.
        QCoreApplication::processEvents();
        auto* row = pageOf<UserAgreementWidget>(page);
        QLabel* text = row->text();
        EXPECT_EQ(row->width(), qRound(uiRatio(400)));
        // heightForWidth() is the height the wrapped text needs at its present width; a smaller
        // label would lose its last line.
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "the last line is cut";
        EXPECT_TRUE(shownWhole(text, page)) << "the text area lies outside the row";

        // This test does not agree beforehand, so the tile brings up the consent question instead
        // of a browser.
        tapTile(page, ThirdPartyType::apple);
        QWidget* consent = service->dialogContent(QStringLiteral("showNeedAgreement"));
        ASSERT_TRUE(consent);
        QCoreApplication::processEvents();
        auto* words = consent->findChild<QLabel*>(QStringLiteral("needAgreementText"));
        ASSERT_TRUE(words);
        EXPECT_EQ(plainText(words), QString::fromUtf8(c.dialogText));
        // The text spans the dialog's message box (500 less 2 × 30 and 2 × 5, less its own 2 × 30).
        EXPECT_GE(words->width(), qRound(uiRatio(370)) - 1);
        EXPECT_GE(words->height(), words->heightForWidth(words->width())) << "the last line is cut";
        EXPECT_TRUE(shownWhole(words, consent));
        // Closes the question and the sign-in dialog, so the next language starts with newly
        // opened ones.
        while (!service->dialogTags().isEmpty())
            service->dismiss();
    }
    appLangProvider().read()->changeLang(LangType::en);
}

// Plays four outcomes in turn on the same open page, which also shows that an ended attempt does
// not block the next. In the first three the sign-in dialog has to stay so the user can try again.
TEST_F(LoginDialogTest, BrowserSignInWaitsAndEndsByItsOutcome)
{
    UserLoginPage* page = open();
    agree();

    // Cancelled: the waiting dialog goes, nothing is sent to the provider, no message.
    env.service.reply("/api/user/getLoginCode", CannedReply::envelope(200, "null"));
    tapTile(page, ThirdPartyType::apple);
    ASSERT_TRUE(service->dialogTags().contains(UserLoginPage::kWaitingTag));
    EXPECT_EQ(env.opened.size(), 1);
    ASSERT_TRUE(tapButton(UserLoginPage::kWaitingTag, QStringLiteral("button_cancel")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(service->dialogTags().contains(UserLoginPage::kWaitingTag));
    EXPECT_TRUE(service->dialogTags().contains(UserLoginPage::kDialogTag));
    EXPECT_TRUE(toastTexts().isEmpty());

    // The browser cannot be opened: the waiting dialog closes with a message.
    env.browserOpens = false;
    tapTile(page, ThirdPartyType::facebook);
    // Checked without running the event loop: the failure to open the browser is dealt with within
    // the tap itself.
    EXPECT_FALSE(service->dialogTags().contains(UserLoginPage::kWaitingTag));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("The browser could not be opened")});
    // Takes the toast away, since the comparisons look at the whole list of toasts and an old one
    // would make the next fail.
    service->dismiss();

    // The token reply is no JSON: closed with the message too.
    env.browserOpens = true;
    env.service.reply("/api/user/getLoginCode", CannedReply::envelope(200, R"({"code":"CODE-1"})"));
    env.provider.reply("/auth/o2/token", {502, "<html>bad gateway</html>", "text/html"});
    tapTile(page, ThirdPartyType::amazon);
    // One interval brings the poll that fetches the code; the code then leads to the token
    // request, whose HTML answer ends the wait.
    env.clock.advance(ThirdLogin::kPollIntervalMs);
    ASSERT_TRUE(env.waitFor([&] { return !service->dialogTags().contains(UserLoginPage::kWaitingTag); }));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Unknown Error")});
    service->dismiss();

    // Signed in: both dialogs close, one success message.
    env.provider.reply("/auth/o2/token", {200, R"({"access_token":"tok-AMZ"})"});
    env.service.reply("/api/user/loginByAmazon", CannedReply::envelope(200, R"({"id":4,"accessToken":"tok-USER-4"})"));
    tapTile(page, ThirdPartyType::amazon);
    env.clock.advance(ThirdLogin::kPollIntervalMs);
    ASSERT_TRUE(env.waitFor([&] { return env.vm()->hasLogin(); }));
    // Success closes the waiting dialog and the sign-in dialog together, so no tag at all may be
    // left.
    EXPECT_TRUE(service->dialogTags().isEmpty()) << service->dialogTags().join(',').toStdString();
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Login Successful")});
    EXPECT_FALSE(env.logMentions(QStringLiteral("tok-AMZ")));
    EXPECT_FALSE(env.logMentions(QStringLiteral("CODE-1")));
}

TEST_F(LoginDialogTest, ASignInWithoutTheBuildsProviderSettingsSaysItIsNotAvailable)
{
    UserLoginPage* page = open();
    agree();
    // Each provider without one of its settings, or a build with none at all.
    const struct {
        ThirdPartyType type;
        std::function<void(OAuthSettings&)> clear;
    } cases[] = {
        {ThirdPartyType::apple, [](OAuthSettings& s) { s.appleClientId.clear(); }},
        {ThirdPartyType::facebook, [](OAuthSettings& s) { s.facebookDialogHost.clear(); }},
        {ThirdPartyType::amazon, [](OAuthSettings& s) { s = OAuthSettings{}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Each case begins with a full copy, so it lacks only what its own row clears. Apple loses
        // a client id, Facebook a dialog host, and Amazon gets settings with nothing filled in.
        OAuthSettings settings = env.settings;
        c.clear(settings);
        ThirdLogin::installOAuthSettings(settings);
        tapTile(page, c.type);
        // Gives queued work a chance to run before the checks that no waiting dialog and no
        // browser came up.
        QCoreApplication::processEvents();
        EXPECT_FALSE(service->dialogTags().contains(UserLoginPage::kWaitingTag));
        EXPECT_TRUE(service->dialogTags().contains(UserLoginPage::kDialogTag));
        EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("This sign-in is not available in this build")});
        EXPECT_TRUE(env.opened.isEmpty());
        // The message closes by itself; nothing polls meanwhile.
        env.clock.advance(10'000);
        QCoreApplication::processEvents();
        ASSERT_TRUE(toastTexts().isEmpty());
    }
    // Counted over all three cases: a sign-in that is not available must not even ask the service
    // for a code.
    EXPECT_EQ(env.service.requestCount(), 0u);
}

TEST_F(LoginDialogTest, BrowserSignInThatRunsOutOfTimeSaysSoOnce)
{
    // 10 × 60 × 1000 is 600,000 ms, or ten minutes. The object is a named local, so it lives until
    // the test ends.
    const ShortPolling bound(10 * 60 * 1000);
    UserLoginPage* page = open();
    agree();
    env.service.reply("/api/user/getLoginCode", CannedReply::envelope(2002));
    tapTile(page, ThirdPartyType::apple);
    // The clock moves by one interval at a time, and each request is settled before the next. A
    // refused poll does not end the wait, and none of the three puts a toast on screen.
    for (int i = 0; i < 3; ++i) {
        env.clock.advance(ThirdLogin::kPollIntervalMs);
        ASSERT_TRUE(env.settle(env.service, size_t(i + 1)));
    }
    EXPECT_TRUE(toastTexts().isEmpty());
    // Three intervals have passed already, so the rest of the total takes the clock exactly to the
    // limit.
    env.clock.advance(ThirdLogin::pollingTotalMs() - 3 * ThirdLogin::kPollIntervalMs);
    ASSERT_TRUE(env.waitFor([&] { return !service->dialogTags().contains(UserLoginPage::kWaitingTag); }));
    EXPECT_EQ(toastTexts().size(), 1);
    // Each failed poll was the service client's to tell.
    EXPECT_EQ(env.toasts.mid(0, 3), QStringList(3, QStringLiteral("NetworkCode500"))) << env.toasts.join(',').toStdString();
}

// Follows a registration through its chain: register, sign in with the same data, close the
// sign-in dialog, open the e-mail verification and request a code there. The replies for all three
// requests are set before the click, because the chain runs on without further input.
TEST_F(LoginDialogTest, RegisterSignsInAndOpensTheVerificationDialog)
{
    UserLoginPage* page = open();
    agree();
    tapTile(page, ThirdPartyType::email);
    static_cast<QAbstractButton*>(pageOf<EmailLoginWidget>(page)->registerButton())->click();
    auto* reg = pageOf<RegisterWidget>(page);
    ASSERT_TRUE(reg);
    EXPECT_TRUE(reg->subscribe());
    struct Case {
        QString name, email, password;
        bool enabled;
        bool notice;
    } cases[] = {
        {" ", "n@b.cd", "123456", true, false},
        {"", "n@b.cd", "123456", false, false},
        {"N", "n@b.c", "123456", false, false},
        {"N", "n@b.cd", "12345", false, true},
        {"N", "n@b.cd", QString(21, QLatin1Char('p')), false, true},
        {"N", "n@b.cd", QString(20, QLatin1Char('p')), true, false},
    };
    for (const Case& c : cases) {
        reg->nameText()->setText(c.name);
        reg->emailText()->setText(c.email);
        reg->passwordText()->setText(c.password);
        EXPECT_EQ(reg->registerButton()->isEnabled(), c.enabled) << c.name.toStdString() << c.password.toStdString();
        EXPECT_EQ(reg->passwordOk(), !c.notice);
    }
    reg->passwordText()->setText(QStringLiteral("pw-123456"));
    env.service.reply("/api/user/register", CannedReply::envelope(200));
    env.service.reply("/api/user/login",
                      CannedReply::envelope(200, R"({"id":8,"email":"n@b.cd","accessToken":"tok-REG"})"));
    env.service.reply("/api/user/sendEmailVerificationCode", CannedReply::envelope(200));
    reg->registerButton()->click();
    ASSERT_TRUE(env.waitFor([&] { return service->dialogTags().contains(EmailCheckDialog::kTag); }));
    // The whole list is compared, so this also proves that the sign-in dialog has gone.
    EXPECT_EQ(service->dialogTags(), QStringList{EmailCheckDialog::kTag});
    EXPECT_FALSE(service->loadingOpen());
    // isSubscribe is 1 because the newsletter box starts ticked and was left alone.
    EXPECT_EQ(env.service.requests()[0].body,
              R"({"email":"n@b.cd","password":"pw-123456","isSubscribe":1,"nickname":"N"})");
    EXPECT_EQ(env.service.requestCount(), 2u);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Login Successful")));

    // The code request goes out 600 ms later, without a tap, for the new address.
    env.clock.advance(599);
    QCoreApplication::processEvents();
    EXPECT_EQ(env.service.requestCount(), 2u);
    env.clock.advance(1);
    ASSERT_TRUE(env.settle(env.service, 3));
    EXPECT_EQ(env.service.last().path, "/api/user/sendEmailVerificationCode");
    EXPECT_EQ(env.service.last().body, R"({"email":"n@b.cd"})");
    EXPECT_TRUE(agreementStateVMProvider().read()->state());
}

// The account exists but the sign-in after it is refused. The user then lands on the e-mail page
// with the loading overlay gone and is asked to log in, instead of staying on a form that has done
// its work.
TEST_F(LoginDialogTest, RegisterWhoseSignInFailsGoesToTheSignInPage)
{
    UserLoginPage* page = open();
    agree();
    page->setPage(LoginPageType::register_);
    auto* reg = pageOf<RegisterWidget>(page);
    // Unticks the box that starts ticked; the body below has to carry isSubscribe 0 for it.
    QTest::mouseClick(reg->subscribeBox(), Qt::LeftButton);
    EXPECT_FALSE(reg->subscribe());
    reg->nameText()->setText(QStringLiteral("N"));
    reg->emailText()->setText(QStringLiteral("n@b.cd"));
    reg->passwordText()->setText(QStringLiteral("pw-123456"));
    env.service.reply("/api/user/register", CannedReply::envelope(200));
    env.service.reply("/api/user/login", CannedReply::envelope(2004));
    reg->registerButton()->click();
    ASSERT_TRUE(env.waitFor([&] { return page->page() == LoginPageType::emailLogin; }));
    EXPECT_EQ(env.service.requests()[0].body,
              R"({"email":"n@b.cd","password":"pw-123456","isSubscribe":0,"nickname":"N"})");
    EXPECT_EQ(service->dialogTags(), QStringList{UserLoginPage::kDialogTag});
    EXPECT_FALSE(service->loadingOpen());
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Please Log In First")));
    EXPECT_FALSE(env.vm()->hasLogin());
}

// Goes through a refusal first and then a success on the same filled-in form. The page is set
// directly, so no consent is involved.
TEST_F(LoginDialogTest, PasswordResetSendsItsBodyAndReturnsToSignIn)
{
    UserLoginPage* page = open();
    page->setPage(LoginPageType::forget);
    auto* field = pageOf<VerificationEmailWidget>(page);
    field->emailText()->setText(QStringLiteral("r@b.cd"));
    field->codeText()->setText(QStringLiteral("4321"));
    field->passwordText()->setText(QStringLiteral("new-pass"));
    ASSERT_TRUE(field->confirmButton()->isEnabled());

    env.service.reply("/api/user/changePWDByCode", CannedReply::envelope(2007));
    field->confirmButton()->click();
    ASSERT_TRUE(env.settle(env.service, 1));
    // The overlay has to close after a refusal too; once it has gone, the page can be checked for
    // what the refusal left.
    ASSERT_TRUE(env.waitFor([&] { return !service->loadingOpen(); }));
    EXPECT_EQ(page->page(), LoginPageType::forget);
    // The typed code stays in its field, so the second attempt below can be sent without entering
    // anything again.
    EXPECT_EQ(field->codeText()->text(), QStringLiteral("4321"));

    env.service.reply("/api/user/changePWDByCode", CannedReply::envelope(200));
    field->confirmButton()->click();
    ASSERT_TRUE(env.waitFor([&] { return page->page() == LoginPageType::emailLogin; }));
    EXPECT_EQ(env.service.last().body, R"({"email":"r@b.cd","password":"new-pass","code":"4321"})");
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Password changed. Please log in again")));
    // A reset does not sign the user in; the new password has to be used on the page that is shown
    // now, and it must not appear in the log.
    EXPECT_FALSE(env.vm()->hasLogin());
    EXPECT_FALSE(env.logMentions(QStringLiteral("new-pass")));
}

} // namespace
