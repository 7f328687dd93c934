/*
 * Draws the account settings page and redraws it whenever the user holder or the country name
 * provider publishes a state. The constructor copies the user into m_user and subscribes; rebuild
 * then throws away m_body and has buildRows make new rows from m_user and the page's flags. Taps
 * open other dialogs or start an account request, and a changed user comes back through the
 * holder's callback. m_nickname and m_subscribe point into the current body, so they are valid
 * only until the next rebuild.
 */
#include "pages/auth/widget/user_setting_dialog.h"

#include "common/color/app_colors.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/model/user_model_ex.h"
#include "pages/auth/provider/email_account.h"
#include "pages/auth/provider/get_country_name.h"
#include "pages/auth/provider/user_info_view_model_ex.h"
#include "pages/auth/widget/account_row_parts.h"
#include "pages/auth/widget/bind_dialog.h"
#include "pages/auth/widget/cancel_account_dialog.h"
#include "pages/auth/widget/contry_dialog.h"
#include "pages/auth/widget/email_check_dialog.h"
#include "pages/auth/widget/user_image_dialog.h"
#include "pages/auth/widget/user_password_change_dialog.h"
#include "l10n/text_localize.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/input/one_line_text_field.h"
#include "widget/input/text_controller.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/circular_image_widget.h"
#include "widget/views/switch_button.h"
#include "widget/views/tile_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace AccountRowParts;
using namespace UserModelEx;

namespace {

constexpr QRgb kGrey = 0xFF999999;
constexpr QRgb kPageGround = 0xFFF5F5F5;
// Fixes the order in which the icons of bound accounts appear in their row. E-mail is absent
// because it has a row of its own.
constexpr ThirdPartyType kBoundOrder[] = {ThirdPartyType::apple, ThirdPartyType::google, ThirdPartyType::amazon,
                                          ThirdPartyType::facebook};

double dialogWidth()
{
    // Worked out on the first call and kept while the program runs, so the page, its rows and the
    // dialog frame share one width.
    static const double width = uiRatio(700);
    return width;
}

double dialogHeight()
{
    static const double height = uiRatio(760);
    return height;
}

QLabel* plainText(const QString& text, QRgb color, double fontSize, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The size is scaled here, so callers pass the plain design value, such as 14.
    label->setFont(appTextStyle({.color = color, .fontSize = uiRatio(fontSize)}).font());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(color).name()));
    // Lets a click on the text through to the tile beneath, so that the row reacts there as well.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

bool boundTo(const UserModel& user, ThirdPartyType type)
{
    // There is no default case, so a compiler can warn when a new sign-in type is not handled. The
    // return after the switch covers a value outside the enum.
    switch (type) {
    case ThirdPartyType::apple:
        return hasBindApple(user);
    case ThirdPartyType::google:
        return hasBindGoogle(user);
    case ThirdPartyType::facebook:
        return hasBindFaceBook(user);
    case ThirdPartyType::amazon:
        return hasBindAmazon(user);
    case ThirdPartyType::email:
        return false;
    }
    return false;
}

} // namespace

UserSettingPage::UserSettingPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("userSettingPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#userSettingPage { background: %1; }").arg(QColor::fromRgba(kPageGround).name()));
    // The frame's title bar takes its share of the dialog height, and the page gets the rest.
    setFixedSize(qRound(dialogWidth()), qRound(dialogHeight() - kDialogTitleWidgetHeight()));
    auto holder = userInfoViewModelProvider().read();
    // The first drawing uses the model as it is now and does not wait for the holder to publish a
    // change.
    m_user = holder->model();
    m_userSub = holder->watch([this](const UserInfoState& state) {
        m_user = state.user;
        // A newly published user closes an open nickname editor, and text typed there but not
        // saved goes with the old rows.
        m_editNickname = false;
        rebuild();
    });
    rebuild();
}

void UserSettingPage::watchCountry(qint64 countryId)
{
    // rebuild calls this each time, and the callback below calls rebuild. This test ends that
    // circle: with the country unchanged nothing is subscribed again. The stored id starts at -1,
    // so the first different id gets through.
    if (countryId == m_countryId)
        return;
    // Stored before the subscription is made, so that a rebuild started by the callback already
    // finds the new id and stops at the test above.
    m_countryId = countryId;
    m_countryName.clear();
    m_countrySub = {};
    auto names = getCountryNameProvider().read(countryId);
    m_countrySub = names->watch([this](const CountryNameState& state) {
        m_countryName = state.name;
        rebuild();
    });
    // The name may be there already, in which case no later change would bring it. Until it is
    // loaded the name stays empty and the country row shows none.
    const CountryNameState& now = names->state();
    m_countryName = now.loaded ? now.name : QString();
}

void UserSettingPage::rebuild()
{
    // Comes before the rows are built, because the country row reads m_countryName. After a change
    // of country the former name is then already gone.
    watchCountry(m_user.setCountryId);
    if (m_body) {
        // The tap that asked for this redraw may still be running inside the old rows.
        m_body->hide();
        // Takes the old body out of the page at once, while deleteLater keeps the object alive
        // until the running handler has returned.
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    // Both pointed into the body just dropped. buildRows sets m_subscribe again on each pass, but
    // m_nickname only while the nickname is being edited, so without this reset saveNickname could
    // read a deleted controller.
    m_nickname = nullptr;
    m_subscribe = nullptr;
    m_body = new QWidget(this);
    // The page has no layout of its own, so the body is given the page's size by hand.
    m_body->setFixedSize(size());
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // True for an unverified address and also for an account without one; the key chosen below
    // tells the two apart.
    const bool strip = m_user.emailVerification == 0;
    if (strip) {
        auto* notice = new QWidget(m_body);
        notice->setObjectName(QStringLiteral("noticeStrip"));
        notice->setAttribute(Qt::WA_StyledBackground);
        notice->setStyleSheet(QStringLiteral("#noticeStrip { background: #FFF8E1; }"));
        notice->setFixedHeight(qRound(uiRatio(35)));
        auto* row = new QHBoxLayout(notice);
        row->setContentsMargins(qRound(uiRatio(20)), 0, qRound(uiRatio(20)), 0);
        row->setSpacing(qRound(uiRatio(8)));
        row->addWidget(assetIcon(QStringLiteral("assets/icons/notice_yellow@2x.png"), 15, 15, notice));
        const QString key = m_user.email.isEmpty() ? QStringLiteral("bindEmailForSecurity")
                                                   : QStringLiteral("verifyEmailForSecurity");
        // The href is only a marker: QLabel reports it through linkActivated and opens nothing
        // itself by default. The translated text is escaped, so that a character such as & or <
        // shows as written and is not read as markup.
        auto* link = new QLabel(QStringLiteral("<a href=\"email\" style=\"color:#2F80ED; text-decoration:none;\">%1</a>")
                                    .arg(kitText(key).toHtmlEscaped()),
                                notice);
        link->setObjectName(QStringLiteral("noticeLink"));
        link->setFont(appTextStyle({.fontSize = uiRatio(13)}).font());
        link->setCursor(Qt::PointingHandCursor);
        connect(link, &QLabel::linkActivated, this, [this] { tapEmail(); });
        row->addWidget(link);
        row->addStretch(1);
        column->addWidget(notice);
    }
    const int margin = qRound(uiRatio(20));
    auto* rowsBox = new QWidget(m_body);
    auto* rowsLayout = new QVBoxLayout(rowsBox);
    rowsLayout->setContentsMargins(margin, strip ? qRound(uiRatio(15)) : margin, margin, margin);
    rowsLayout->setSpacing(0);
    rowsLayout->addWidget(buildRows(rowsBox));
    rowsLayout->addStretch(1);
    column->addWidget(rowsBox, 1);
    // A child added to a page that is already visible stays hidden until it is shown, so redraws
    // after the first need this call.
    m_body->show();
}

QWidget* UserSettingPage::buildRows(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // At a scale of 1 the rows are 700 - 2 * 20 = 660 wide, and the right-hand part below gets 60
    // percent of that, 396.
    const double width = dialogWidth() - 2 * uiRatio(20);
    const QSize rightBig(qRound(width * 0.6), qRound(uiRatio(40)));
    const QMargins side(qRound(uiRatio(20)), 0, qRound(uiRatio(20)), 0);
    const auto gap = [&](double h) { layout->addSpacing(qRound(uiRatio(h))); };
    const auto text = [](const QString& value, QRgb color, QWidget* p) { return plainText(value, color, 14, p); };

    // Avatar
    {
        // The picture and the tile around it carry the same action, so a tap on either opens the
        // image dialog.
        auto* right = rightAligned({circularImageWidget(m_user.avatar,
                                                        {.width = uiRatio(60), .height = uiRatio(60),
                                                         .onTap = [this] { showUserImageDialog(m_user); }}),
                                    forwardArrow()},
                                   10);
        layout->addWidget(tileWidget(uiRatio(80), {.text = QStringLiteral("user_userImage"), .rightWidget = right,
                                                   .rightWidgetSize = QSize(rightBig.width(), qRound(uiRatio(70))),
                                                   .borderRadiusTop = true, .showCutOffLine = true,
                                                   .padding = side, .width = width,
                                                   .onTap = [this] { showUserImageDialog(m_user); }}));
    }
    // Nickname
    {
        QWidget* right = nullptr;
        if (m_editNickname) {
            auto* edit = new QWidget;
            edit->setObjectName(QStringLiteral("nicknameEdit"));
            edit->setAttribute(Qt::WA_StyledBackground);
            edit->setStyleSheet(QStringLiteral("#nicknameEdit { border: 1px solid #DDDDDD; border-radius: %1px; background: white; }")
                                    .arg(qRound(uiRatio(8))));
            auto* row = new QHBoxLayout(edit);
            row->setContentsMargins(qRound(uiRatio(4)), 0, qRound(uiRatio(4)), 0);
            // The controller belongs to the edit box and is deleted with it. It starts from the
            // stored nickname, so each rebuild while editing begins with that text again.
            m_nickname = new TextController(m_user.nickname, edit);
            // The 80 units held back leave room for the 60 wide Save button, the margins and the
            // spacing between the two.
            row->addWidget(new OneLineTextField(Qt::transparent, m_nickname, uiRatio(35), {.width = rightBig.width() - uiRatio(80)}, edit), 1);
            row->addWidget(appButton({.title = QStringLiteral("button_save"), .onTap = [this] { saveNickname(); },
                                      .width = uiRatio(60), .height = uiRatio(30), .titleColor = Qt::white,
                                      .fontSize = uiRatio(15)}));
            right = edit;
        } else {
            right = rightAligned({text(m_user.nickname, kGrey, nullptr),
                                  assetIcon(QStringLiteral("assets/icons/text_eidt@2x.png"), 18, 18)},
                                 6);
        }
        layout->addWidget(tileWidget(uiRatio(50), {.text = QStringLiteral("user_userNickname"), .rightWidget = right,
                                                   .rightWidgetSize = rightBig, .showCutOffLine = true,
                                                   .padding = side, .width = width,
                                                   .onTap = [this] { tapNicknameRow(); }}));
    }
    // Country
    {
        auto* name = new TextLocalize(m_countryName, {.color = kGrey});
        name->setObjectName(QStringLiteral("countryName"));
        if (m_countryName.isEmpty())
            name->clear();
        auto* right = rightAligned({name, forwardArrow()}, 10);
        // The id is copied into the handler, which therefore needs nothing from the page when the
        // tap comes.
        const qint64 id = m_user.setCountryId;
        layout->addWidget(tileWidget(uiRatio(50), {.text = QStringLiteral("countryRegion"), .rightWidget = right,
                                                   .rightWidgetSize = rightBig, .borderRadiusBottom = true,
                                                   .padding = side, .width = width,
                                                   .onTap = [id] { showContryDialog(id); }}));
    }
    gap(13);
    // ID
    {
        auto* right = rightAligned({text(QString::number(m_user.id), kGrey, nullptr),
                                    assetIcon(QStringLiteral("assets/icons/copy@2x.png"), 18, 18)},
                                   6);
        layout->addWidget(tileWidget(uiRatio(50), {.text = QStringLiteral("user_userID"), .rightWidget = right,
                                                   .rightWidgetSize = rightBig, .borderRadiusTop = true,
                                                   .showCutOffLine = true, .padding = side,
                                                   .width = width, .onTap = [this] { copyId(); }}));
    }
    // E-mail
    {
        // With no address both flags are false: the row says so in grey and has an arrow. An
        // unverified address is red with an arrow, a verified one grey without.
        const bool unverified = !m_user.email.isEmpty() && m_user.emailVerification == 0;
        const bool verified = !m_user.email.isEmpty() && m_user.emailVerification != 0;
        QLabel* address = text(m_user.email.isEmpty() ? kitText(QStringLiteral("notBound")) : m_user.email,
                               unverified ? 0xFFE53935 : kGrey, nullptr);
        address->setObjectName(QStringLiteral("emailText"));
        QList<QWidget*> views{address};
        if (!verified)
            views.append(forwardArrow());
        layout->addWidget(tileWidget(uiRatio(50), {.text = QStringLiteral("user_email"), .rightWidget = rightAligned(views, 10),
                                                   .rightWidgetSize = rightBig, .showCutOffLine = true,
                                                   .padding = side, .width = width,
                                                   .onTap = [this] { tapEmail(); }}));
    }
    // Other sign-in methods
    {
        QList<QWidget*> views;
        for (ThirdPartyType type : kBoundOrder)
            if (boundTo(m_user, type))
                views.append(assetIcon(ThirdPartyTypeEx::icon(type), 25, 25));
        // Added after the loop, so the arrow ends the row even when no account is bound.
        views.append(forwardArrow());
        layout->addWidget(tileWidget(uiRatio(50), {.text = QStringLiteral("otherLoginMethods"),
                                                   .rightWidget = rightAligned(views, 10), .rightWidgetSize = rightBig,
                                                   .borderRadiusBottom = true,
                                                   .padding = side, .width = width,
                                                   .onTap = [] { showBindDialog(); }}));
    }
    gap(13);
    // Newsletter
    {
        auto* texts = new QWidget;
        auto* column = new QVBoxLayout(texts);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(qRound(uiRatio(6)));
        column->addWidget(new TextLocalize(QStringLiteral("user_subscribe")));
        auto* describe = new TextLocalize(QStringLiteral("user_subscribeDescribe"), {.color = kGrey, .fontSize = uiRatio(12)});
        describe->setWordWrap(true);
        describe->setFixedWidth(qRound(uiRatio(600)));
        column->addWidget(describe);
        // The switch's new position is ignored, because toggleSubscribe works from the stored
        // value. Only a stored 1 counts as subscribed.
        m_subscribe = switchButton([this](bool) { toggleSubscribe(); }, m_user.isSubscribe == 1);
        // A rebuild can happen while the request is running. The new switch must then start out
        // disabled like the one it replaces.
        m_subscribe->setEnabled(!m_subscribing);
        layout->addWidget(tileWidget(uiRatio(90), {.textWidgt = texts, .rightWidget = m_subscribe,
                                                   .borderRadiusTop = true, .borderRadiusBottom = true,
                                                   .padding = side, .width = width}));
    }
    gap(13);
    // Password, only for an account with an address
    if (!m_user.email.isEmpty()) {
        layout->addWidget(tileWidget(uiRatio(50), {.text = QStringLiteral("user_changePassword"),
                                                   .rightWidget = rightAligned({forwardArrow()}, 0),
                                                   .borderRadiusTop = true, .showCutOffLine = true,
                                                   .padding = side, .width = width,
                                                   .onTap = [this] { showUserPasswordChangeDialog(m_user); }}));
    }
    // Without an address the password row above is missing and this row stands alone, so it takes
    // over the rounded top corners as well.
    layout->addWidget(tileWidget(uiRatio(50), {.text = QStringLiteral("user_deletedAccount"),
                                               .rightWidget = rightAligned({forwardArrow()}, 0),
                                               .borderRadiusTop = m_user.email.isEmpty(), .borderRadiusBottom = true,
                                               .padding = side, .width = width,
                                               .onTap = [] { showCancelAccountDialog(); }}));
    gap(40);
    auto* logoutButton = appButton({.title = QStringLiteral("user_logout"), .onTap = [this] { logout(); },
                                    .width = uiRatio(240), .height = uiRatio(44), .bgColor = QColor(Qt::white),
                                    .titleColor = QColor(0xFFE53935), .fontSize = uiRatio(15)});
    layout->addWidget(logoutButton, 0, Qt::AlignHCenter);
    return box;
}

void UserSettingPage::tapNicknameRow()
{
    // A second tap on the row closes the editor again and drops what was typed, since rebuild
    // reads the stored nickname.
    m_editNickname = !m_editNickname;
    rebuild();
}

void UserSettingPage::saveNickname()
{
    // Without an open editor there is no controller; the stored name is used instead, which leads
    // to the branch for an unchanged name.
    const QString typed = m_nickname ? m_nickname->text() : m_user.nickname;
    // An unchanged name closes the editor without a request. The text is compared exactly, so a
    // stored "Ann" and a typed "Ann " with a blank at the end count as different.
    if (typed == m_user.nickname) {
        m_editNickname = false;
        rebuild();
        return;
    }
    showLodingLocalize();
    QPointer<UserSettingPage> self(this);
    // The overlay and the message do not need the page, so they are handled before self is tested.
    // The editor closes on failure too. m_user is not written here: the row shows the name the
    // holder has published by then.
    UserInfoViewModelEX::changeNickName(*userInfoViewModelProvider().read(), typed, [self](bool ok) {
        dismissDialog();
        showToastLocalize(ok ? QStringLiteral("tips_changeSuccess") : QStringLiteral("tips_changeFailed"));
        if (self) {
            self->m_editNickname = false;
            self->rebuild();
        }
    });
}

void UserSettingPage::tapEmail()
{
    // Once the address is verified a tap does nothing. An account without an address passes with
    // an empty string, so the same dialog serves for binding and for verifying.
    if (m_user.emailVerification == 0)
        emailCheckDialog(m_user.email, false);
}

void UserSettingPage::copyId()
{
    QApplication::clipboard()->setText(QString::number(m_user.id));
    showToastLocalize(QStringLiteral("Copied_to_clipboard"));
}

void UserSettingPage::toggleSubscribe()
{
    // The request carries no value: the service flips its own. While it runs the switch
    // shows the stored value and takes no taps, so the two never drift apart.
    if (m_subscribing)
        return;
    // Set before the switch is touched and the request goes out, so that a further call ends at
    // the test above and a rebuild draws the switch disabled.
    m_subscribing = true;
    if (m_subscribe) {
        // The tap has already moved the switch, so it is put back to the stored value until the
        // reply is in.
        m_subscribe->setValue(m_user.isSubscribe == 1);
        m_subscribe->setEnabled(false);
    }
    QPointer<UserSettingPage> self(this);
    auto holder = userInfoViewModelProvider().read();
    // The callback holds the holder itself, so a successful change is still recorded there when
    // the page has been closed meanwhile.
    UserInfoViewModelEX::subscribe(*holder, [self, holder](bool ok) {
        // Cleared before the holder is updated: that update can rebuild the page, and the new
        // switch takes its enabled state from this flag.
        if (self)
            self->m_subscribing = false;
        if (ok) {
            // Reads the model as it is now, not as it was at the tap, so other changes made during
            // the request are kept.
            UserModel user = holder->model();
            // Mirrors the switch's own test: 1 becomes 0, and a 0 or other value becomes 1.
            user.isSubscribe = user.isSubscribe == 1 ? 0 : 1;
            holder->updataModel(user);
        }
        // Tested again because updating the holder runs its subscribers, which may have replaced
        // the switch. After a failure m_user is unchanged and the switch stays at the old value.
        if (self && self->m_subscribe) {
            self->m_subscribe->setValue(self->m_user.isSubscribe == 1);
            self->m_subscribe->setEnabled(true);
        }
    });
}

void UserSettingPage::logout()
{
    EmailAccount::userLogout(*userInfoViewModelProvider().read());
    // By tag: a toast on screen must not take the close meant for this dialog.
    dismissDialog(UserSettingDialog::kTag);
}

// The page is created only once an overlay service is known to exist. The tag given to showDialog
// must be the one used by the close button and by logout, or neither would find this dialog.
void userSettingDialog()
{
    OverlayService* service = overlayService();
    if (!service)
        return;
    PublicDialogArgs frame;
    frame.width = dialogWidth();
    frame.height = dialogHeight();
    frame.dialogBgColor = Qt::white;
    frame.onTapClose = [] { dismissDialog(UserSettingDialog::kTag); };
    service->showDialog(publicDialogWidget(new UserSettingPage, QStringLiteral("user_accontSetting"), frame),
                        {.tag = UserSettingDialog::kTag});
}
