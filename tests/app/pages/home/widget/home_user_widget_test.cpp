/*
 * Checks the user box of the home page in its signed-out and signed-in states. The box follows the
 * shared user model: signIn() and cleanUser() change that model, and the box already on screen
 * changes its name, colour, picture and designer tag to match. Clicks end in the counters of the
 * fixture's actions, so a test sees which dialog would have opened. The help button goes further:
 * it asks the fake service for an address, and the fixture's launcher records what would be
 * opened.
 */
#include "right_column_fixture.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/widget/home_user_widget.h"
#include "widget/views/circular_image_widget.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QAbstractButton>
#include <QPointer>

namespace {

class HomeUserWidgetTest : public RightColumnFixture {
protected:
    // Only position and width are set; the height is the one the box chose for itself, which a
    // test checks.
    HomeUserWidget* makeBox()
    {
        auto* box = new HomeUserWidget(actions, window.get());
        box->setGeometry(15, 20, qRound(uiRatio(270)), box->height());
        box->show();
        return box;
    }

    // The colour is read from the palette's ButtonText role, so the box must set it there for
    // these checks to see it.
    static QColor nameColour(HomeUserWidget* box) { return box->nameButton()->palette().color(QPalette::ButtonText); }
};

TEST_F(HomeUserWidgetTest, SignedOutItInvitesToSignInAndOpensTheSignInDialog)
{
    HomeUserWidget* box = makeBox();
    EXPECT_EQ(box->height(), qRound(uiRatio(236)));
    EXPECT_EQ(box->nameButton()->text(), QStringLiteral("Log In"));
    EXPECT_EQ(nameColour(box), QColor::fromRgba(kThemeColor));
    EXPECT_EQ(box->avatar()->source(), CircularImageWidget::Source::DefaultAvatar);
    EXPECT_FALSE(box->designerBadge()->isVisible());

    click(box->nameButton());
    click(box->avatar());
    // The name and the picture lead to the same action, hence two openings.
    EXPECT_EQ(loginOpened, 2);
    EXPECT_EQ(userSettingsOpened, 0);
}

TEST_F(HomeUserWidgetTest, SignedInItShowsTheNicknameElseTheEmailAndOpensTheAccountSettings)
{
    HomeUserWidget* box = makeBox();
    struct Case {
        QString nickname, email, shown;
    };
    const std::vector<Case> cases{
        {QStringLiteral("Ann"), QStringLiteral("ann@example.com"), QStringLiteral("Ann")},
        {QString(), QStringLiteral("ann@example.com"), QStringLiteral("ann@example.com")},
        // A nickname that happens to be a message key is still the nickname.
        {QStringLiteral("home_help"), QString(), QStringLiteral("home_help")},
    };
    int opens = 0;
    for (const Case& c : cases) {
        // The same box is used for all cases, so each sign-in also tests a change from the
        // previous user. The counter is not reset and runs 2, 4, 6.
        signIn(c.nickname, c.email);
        EXPECT_EQ(box->nameButton()->text(), c.shown);
        EXPECT_EQ(nameColour(box), QColor::fromRgba(kBlackColor));
        click(box->nameButton());
        click(box->avatar());
        opens += 2;
        EXPECT_EQ(userSettingsOpened, opens);
    }
    EXPECT_EQ(loginOpened, 0);

    // Signing out rebuilds the box at once.
    userInfoViewModelProvider().read()->cleanUser();
    EXPECT_EQ(box->nameButton()->text(), QStringLiteral("Log In"));
    click(box->nameButton());
    EXPECT_EQ(loginOpened, 1);
}

TEST_F(HomeUserWidgetTest, ANewAvatarIsShownAtOnce)
{
    HomeUserWidget* box = makeBox();
    const QString picture = servePicture("/avatar/a.png", Qt::red);
    signIn(QStringLiteral("Ann"), {}, 0, picture);
    // The source changes with the model, without waiting for the picture to arrive.
    EXPECT_EQ(box->avatar()->source(), CircularImageWidget::Source::Network);
    EXPECT_EQ(box->avatar()->size(), QSize(qRound(uiRatio(75)), qRound(uiRatio(75))));
    signIn(QStringLiteral("Ann"), {}, 0, QString());
    EXPECT_EQ(box->avatar()->source(), CircularImageWidget::Source::DefaultAvatar);
    click(box->avatar());
    // A user without a picture is still signed in, so the default avatar opens the account
    // settings and not the sign-in dialog.
    EXPECT_EQ(userSettingsOpened, 1);
}

TEST_F(HomeUserWidgetTest, AClickWhoseActionChangesTheUserReplacesThePictureSafely)
{
    // This must be set before makeBox(), because the box receives the actions when it is built.
    actions.openUserSettings = [] { userInfoViewModelProvider().read()->cleanUser(); };
    HomeUserWidget* box = makeBox();
    signIn(QStringLiteral("Ann"), {}, 0, servePicture("/avatar/a.png", Qt::red));
    // The click's own action signs the user out, which replaces the picture while it is still
    // handling the mouse event. The old widget must therefore outlive the click, and the guarded
    // pointer shows when it is really gone.
    QPointer<CircularImageWidget> clicked = box->avatar();
    click(clicked);
    EXPECT_NE(box->avatar(), clicked.data());
    EXPECT_EQ(box->avatar()->source(), CircularImageWidget::Source::DefaultAvatar);
    EXPECT_TRUE(box->avatar()->isVisible());
    // No event loop runs here, so the pending deletion has to be carried out by hand before the
    // pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clicked.isNull());
}

TEST_F(HomeUserWidgetTest, OnlyADesignerWearsTheTagOnTheTopEdge)
{
    HomeUserWidget* box = makeBox();
    signIn(QStringLiteral("Ann"), {}, 1);
    ASSERT_TRUE(box->designerBadge()->isVisible());
    const QRect tag = box->designerBadge()->geometry();
    EXPECT_EQ(tag.size(), QSize(qRound(uiRatio(42)), qRound(uiRatio(16))));
    EXPECT_EQ(tag.top(), 0);
    // QRect::right() is the last pixel inside, one less than left plus width. In a box 270 wide, a
    // tag 42 wide at 198 has its right at 239, and 270 - 239 - 1 gives the gap of 30.
    EXPECT_EQ(box->width() - tag.right() - 1, qRound(uiRatio(30)));
    signIn(QStringLiteral("Ann"), {}, 0);
    EXPECT_FALSE(box->designerBadge()->isVisible());
}

TEST_F(HomeUserWidgetTest, SettingsOpensTheSettingsDialog)
{
    HomeUserWidget* box = makeBox();
    click(box->settingsButton());
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_EQ(box->settingsButton()->width(), qRound(uiRatio(90)));
    EXPECT_EQ(box->helpButton()->geometry().left() - box->settingsButton()->geometry().right() - 1, qRound(uiRatio(30)));
}

TEST_F(HomeUserWidgetTest, HelpAsksAtEveryClickAndOpensOnlyWebAddresses)
{
    HomeUserWidget* box = makeBox();
    // The chosen model ends up as the device in the request body.
    info.choose(QStringLiteral("D30"));
    struct Case {
        const char* answer;  // the reply's data
        bool opens;
    };
    const std::vector<Case> cases{
        {R"("https://help.example/q?a=1")", true},
        {R"("http://help.example/q")", true},
        {R"("file:///etc/passwd")", false},
        {R"("/usr/bin/xterm")", false},
        {R"j("javascript:alert(1)")j", false},
        {R"("")", false},
        {"null", false},
    };
    size_t asked = 0;
    for (const Case& c : cases) {
        opened.clear();
        // The answer is replaced before each click, and each click must fetch it anew; a
        // remembered address would fail the next case.
        info.service.reply("/api/templateVip/getQALink", CannedReply::envelope(200, c.answer));
        click(box->helpButton());
        // settle() counts the requests of every path since the service started, so the running
        // number works only as long as nothing but the help button sends any.
        ASSERT_TRUE(info.settle(++asked)) << c.answer;
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.answer;
    }
    const std::vector<RecordedRequest> sent = info.requestsTo("/api/templateVip/getQALink");
    ASSERT_EQ(sent.size(), cases.size());
    // The body is compared as text, so the order of the keys and the missing spaces count too.
    EXPECT_EQ(sent.back().body, R"({"device":"D30","lang":"en","type":0})");
}

} // namespace
