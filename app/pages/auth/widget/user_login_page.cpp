/*
 * Holds the sign-in dialog together: a fixed picture at the left and, at the right, a back row
 * over one exchangeable page. setPage is the single place where the page changes; it builds the
 * new page afresh, wires its callbacks to this class and tells the back row where it leads. The
 * pages report back through those callbacks, which switch the page, start a browser sign-in or
 * close the dialog by its tag. Requests and the browser sign-in finish later, so their handlers
 * must allow for this page being gone by then.
 */
#include "pages/auth/widget/user_login_page.h"

#include "common/color/app_colors.h"
#include "env/env.h"
#include "manager/net/net_service_user.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/third_login.h"
#include "pages/auth/widget/email_check_dialog.h"
#include "pages/auth/widget/email_login_widget.h"
#include "pages/auth/widget/login_side_image.h"
#include "pages/auth/widget/login_type_widget.h"
#include "pages/auth/widget/register_widget.h"
#include "pages/auth/widget/verification_email_widget.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/null_box_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Design sizes: 1100 - 600 leaves 500 for the right side, and the page margins of 40 on either
// side leave the 420 that the pages use as their width.
constexpr double kDialogW = 1100;
constexpr double kContentH = 650;
constexpr double kLeftImageWidth = 600;

// The back row: clickable only where it shows a way back.
class BackRow : public QWidget {
public:
    BackRow(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setFixedSize(qRound(uiRatio(400)), qRound(uiRatio(30)));
    }
    // An empty key means no way back: nothing is drawn and clicks are ignored, but the row keeps
    // its height, so the page below does not move.
    void setKey(const QString& key)
    {
        m_key = key;
        setCursor(key.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_key.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor theme = QColor::fromRgba(kThemeColor);
        kit::paintChevron(p, QRectF(uiRatio(30), (height() - uiRatio(15)) / 2, uiRatio(15), uiRatio(15)),
                          kit::IconDirection::Left, theme);
        p.setPen(theme);
        // Translated at painting, as m_key holds the text's key and not the text.
        p.drawText(QRectF(uiRatio(50), 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, kitText(m_key));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Counts only when the button is released inside the row, so a press can still be called
        // off by dragging away.
        if (!m_key.isEmpty() && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    QString m_key;
    std::function<void()> m_onTap;
};

QLabel* brandLogo(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(kit::assetPixmap(kIsQuorventa ? QStringLiteral("assets/images/logo_quorventa_blue@2x.png")
                                                   : QStringLiteral("assets/druma/images/logo_druma_blue@2x.png"),
                                      QSizeF(uiRatio(100), 0)));
    return label;
}

} // namespace

UserLoginPage::UserLoginPage(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(qRound(uiRatio(kDialogW)), qRound(uiRatio(kContentH)));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(loginSideImage(uiRatio(kLeftImageWidth), uiRatio(kContentH)));
    m_right = new QWidget(this);
    m_right->setObjectName(QStringLiteral("loginRight"));
    m_right->setAttribute(Qt::WA_StyledBackground);
    m_right->setStyleSheet(QStringLiteral("#loginRight { background: #F8F8F8; }"));
    auto* right = new QVBoxLayout(m_right);
    const int margin = qRound(uiRatio(40));
    right->setContentsMargins(0, qRound(uiRatio(10)), 0, margin);
    right->setSpacing(0);
    // The row stays through page changes, so its own click may call setPage without the row being
    // deleted under it.
    auto* back = new BackRow([this] { goBack(); }, m_right);
    m_back = back;
    right->addWidget(back);
    layout->addWidget(m_right, 1);
    // Comes last, since setPage uses the layout of m_right and the back row.
    setPage(LoginPageType::mainLogin);
}

// Goes up one level: registration and password reset return to the e-mail sign-in, and that
// returns to the methods. On the main page it does nothing.
void UserLoginPage::goBack()
{
    if (m_page == LoginPageType::emailLogin)
        setPage(LoginPageType::mainLogin);
    else if (m_page == LoginPageType::register_ || m_page == LoginPageType::forget)
        setPage(LoginPageType::emailLogin);
}

// Replaces the page under the back row. Pages are not kept, so whatever was typed in the old one
// is lost, also when the same page is set again.
void UserLoginPage::setPage(LoginPageType page)
{
    m_page = page;
    // The old page may hold the button whose click brought us here: it goes after this event.
    if (m_pageWidget) {
        m_pageWidget->hide();
        m_right->layout()->removeWidget(m_pageWidget);
        m_pageWidget->deleteLater();
    }
    auto* box = new QWidget(m_right);
    auto* layout = new QVBoxLayout(box);
    const int margin = qRound(uiRatio(40));
    layout->setContentsMargins(margin, 0, margin, 0);
    layout->setSpacing(0);
    // The tile callback may come late, as a tile can wait for the consent dialog first. It
    // therefore checks this pointer instead of relying on `this`.
    QPointer<UserLoginPage> self(this);
    QString backKey;
    switch (page) {
    case LoginPageType::mainLogin:
        layout->addWidget(brandLogo(box), 0, Qt::AlignLeft);
        layout->addWidget(new LoginTypeWidget([self](int index, ThirdPartyType type) {
            if (self)
                self->select(index, type);
        }, uiRatio(420), box));
        break;
    case LoginPageType::emailLogin:
        backKey = QStringLiteral("returnToLoginHome");
        // The three callbacks in order: close the whole sign-in dialog, go to registration, go to
        // the password reset.
        layout->addWidget(new EmailLoginWidget([] { dismissDialog(kDialogTag); },
                                               [this] { setPage(LoginPageType::register_); },
                                               [this] { setPage(LoginPageType::forget); }, box));
        break;
    case LoginPageType::register_:
        backKey = QStringLiteral("returnToEmailLogin");
        // Capturing `this` is enough here: RegisterWidget calls back only while it exists itself,
        // and it lives inside this page.
        layout->addWidget(new RegisterWidget([this](bool signedIn) { registered(signedIn); }, box));
        break;
    case LoginPageType::forget:
        backKey = QStringLiteral("returnToEmailLogin");
        layout->addWidget(new VerificationEmailWidget(
            [this](const QString& e, const QString& p, const QString& c) { resetPassword(e, p, c); }, 1, 420, false,
            std::nullopt, box));
        break;
    }
    // m_back is declared as a plain QWidget because BackRow is local to this file. The constructor
    // creates it as a BackRow, which the cast relies on. For the main page the key is still empty,
    // which blanks the row.
    static_cast<BackRow*>(m_back)->setKey(backKey);
    m_pageWidget = box;
    static_cast<QVBoxLayout*>(m_right->layout())->addWidget(box, 1);
}

// E-mail has a page of its own within the dialog; the other methods go on in the browser.
void UserLoginPage::select(int, ThirdPartyType type)
{
    if (type == ThirdPartyType::email)
        return setPage(LoginPageType::emailLogin);
    browserSignIn(type);
}

// Opens a waiting box with a Cancel button, then starts the sign-in. Both share the polling task,
// so Cancel can end it, and the flag `cancelled`, by which the result handler tells a user's
// cancel from a timeout. The two are held by shared ownership or copy in the lambdas, because the
// handlers run after this method has returned.
void UserLoginPage::browserSignIn(ThirdPartyType type)
{
    auto loop = ThirdLogin::makePollingTask();
    auto cancelled = std::make_shared<bool>(false);
    CustomDialogArgs args;
    args.tag = kWaitingTag;
    args.width = uiRatio(300);
    args.height = uiRatio(240);
    args.showBlueTitleWidget = false;
    // Keeps a stray click beside the box from closing it while the polling goes on; Cancel is the
    // way that also stops the task.
    args.clickMaskDismiss = false;
    args.contentWidget = loadingBoxWidget();
    args.oktitle = QString();
    args.cancelTitle = QStringLiteral("button_cancel");
    args.onCancel = [loop, cancelled] {
        *cancelled = true;
        // The flag is set before this call, so that a result delivered from within cancel()
        // already sees it.
        loop->cancel();
    };
    customDialog(std::move(args));

    QPointer<UserLoginPage> self(this);
    ThirdLogin::thirdLogin(*userInfoViewModelProvider().read(), loop, type, [cancelled](ThirdLoginResult result) {
        // Cancel may have closed the waiting box already, so it is dismissed only if its tag is
        // still among the open dialogs.
        if (OverlayService* service = overlayService(); service && service->dialogTags().contains(kWaitingTag))
            dismissDialog(kWaitingTag);
        // A user in the result means success, and `failure` is then not looked at. The sign-in
        // dialog is closed by tag, without needing this object.
        if (result.user) {
            dismissDialog(kDialogTag);
            showToastLocalize(QStringLiteral("tips_loginSuccess"));
            return;
        }
        // Each failure gets at most one message; kinds not named here fall to the general one.
        switch (result.failure) {
        case ThirdLoginFailure::noCode:
            // Ended by the user: nothing to say. Ended by its time: one message.
            if (!*cancelled)
                showToastLocalize(QStringLiteral("NetworkCode6"));
            break;
        case ThirdLoginFailure::serviceRefused:
            break;  // the service client has said why
        case ThirdLoginFailure::browser:
            showToastLocalize(QStringLiteral("openBrowserFailed"));
            break;
        case ThirdLoginFailure::notAvailable:
            showToastLocalize(QStringLiteral("signInNotAvailable"));
            break;
        default:
            showToastLocalize(QStringLiteral("NetworkCode0"));
            break;
        }
    });
}

// Follows a created account. With the sign-in done, the dialog gives way to the e-mail check;
// without it, the user is led to the e-mail sign-in.
void UserLoginPage::registered(bool signedIn)
{
    if (!signedIn) {
        // The account exists but nobody is signed in: no binding for a signed-out user.
        setPage(LoginPageType::emailLogin);
        showToastLocalize(QStringLiteral("tips_plsLogin"));
        return;
    }
    // Taken from the signed-in user's model rather than from the form, and copied before the
    // dialog that holds this page is dismissed.
    const QString email = userInfoViewModelProvider().read()->model().email;
    dismissDialog(kDialogTag);
    // Opened after the sign-in dialog is dismissed, so that the two do not stand over each other.
    emailCheckDialog(email, true);
    showToastLocalize(QStringLiteral("tips_registerSuccess"));
}

// Sends the new password with the code from the e-mail. On success the user is not signed in but
// led to the e-mail sign-in to use the new password.
void UserLoginPage::resetPassword(const QString& email, const QString& password, const QString& code)
{
    showLodingLocalize();
    QPointer<UserLoginPage> self(this);
    // Mind the order: the service takes code, email, password, while this method receives email,
    // password, code. All three are strings, so the compiler would not notice a swap.
    NetServiceUser::forgetPassword(userInfoViewModelProvider().read()->services().net(), code, email, password,
        [self](ModelResult<bool> reply) {
            dismissDialog();
            // ok() is tested before the reply is read: a request can succeed and still carry
            // false. In either case the reset page stays open with its input.
            if (!self || !reply.ok() || !*reply)
                return;
            self->setPage(LoginPageType::emailLogin);
            showToastLocalize(QStringLiteral("tips_changeAndLogin"));
        });
}
