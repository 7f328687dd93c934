/*
 * Stacks the avatar, the name and two tool buttons in a column on a rounded white box, with the
 * designer tag laid over its top edge. Each user state goes through showUser, which stores it in
 * m_user and refreshes avatar, tag and name; a language change repeats only the name step. Avatar
 * and name share openAccount, which looks at m_user at the moment of the click to choose between
 * the account settings and the sign-in dialog.
 */
#include "pages/home/widget/home_user_widget.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "common/web/url_tool.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/user_info_view_model.h"
#include "pages/home/provider/help_center_url.h"
#include "widget/app_text_style.h"
#include "widget/kit_text.h"
#include "widget/views/circular_image_widget.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A text button without ground, in the colour of its palette's button text.
class NameButton : public QAbstractButton {
public:
    explicit NameButton(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(qRound(uiRatio(220)), qRound(uiRatio(30)));
        setCursor(Qt::PointingHandCursor);
        setFont(appTextStyle({.fontSize = uiRatio(15)}).font());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::ButtonText));
        // A long nickname or email is cut with an ellipsis, as the button's width is fixed.
        p.drawText(rect(), Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }
};

// The designer tag on the box's top edge, its lower corners rounded.
class DesignerBadge : public QWidget {
public:
    explicit DesignerBadge(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(qRound(uiRatio(42)), qRound(uiRatio(16)));
        onLanguageChanged(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = uiRatio(4);
        const QRectF box(rect());
        QPainterPath shape;
        shape.moveTo(box.topLeft());
        shape.lineTo(box.topRight());
        // Qt counts angles counter-clockwise from three o'clock, so a sweep of -90 runs clockwise:
        // first from the right edge to the bottom, then from the bottom to the left edge. arcTo
        // draws the straight lines between them.
        shape.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
        shape.arcTo(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), -90, -90);
        shape.closeSubpath();
        p.fillPath(shape, QColor::fromRgba(kThemeColor));
        p.setFont(appTextStyle({.fontSize = uiRatio(10)}).font());
        p.setPen(Qt::white);
        // No catalog holds this text: it reads the same in every language.
        p.drawText(rect(), Qt::AlignCenter, kitText(QStringLiteral("设计师")));
    }
};

} // namespace

HomeUserWidget::HomeUserWidget(HomeUserActions actions, QWidget* parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setFixedHeight(qRound(uiRatio(236)));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, qRound(uiRatio(23)), 0, 0);
    m_column->setSpacing(0);
    // The avatar is made anew for each user; it sits in this slot.
    auto* avatarSlot = new QWidget(this);
    avatarSlot->setObjectName(QStringLiteral("avatarSlot"));
    avatarSlot->setFixedSize(qRound(uiRatio(75)), qRound(uiRatio(75)));
    m_column->addWidget(avatarSlot, 0, Qt::AlignHCenter);
    m_column->addSpacing(qRound(uiRatio(20)));
    m_name = new NameButton(this);
    connect(m_name, &QAbstractButton::clicked, this, &HomeUserWidget::openAccount);
    m_column->addWidget(m_name, 0, Qt::AlignHCenter);

    const TopMenuToolBtnArgs buttonArgs{.imageW = uiRatio(25), .imageH = uiRatio(25), .needTips = false,
                                        .textTopSpace = uiRatio(8), .width = uiRatio(90)};
    m_settings = topMenuToolBtn(QStringLiteral("assets/icons/home_icon_setting@2x.png"),
                                [this] { if (m_actions.openSettings) m_actions.openSettings(); },
                                QStringLiteral("setting_title"), buttonArgs, this);
    m_help = topMenuToolBtn(QStringLiteral("assets/icons/home_icon_help@2x.png"), [this] { openHelpCenter(); },
                            QStringLiteral("home_help"), buttonArgs, this);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(qRound(uiRatio(30)));
    buttons->addStretch();
    buttons->addWidget(m_settings);
    buttons->addWidget(m_help);
    buttons->addStretch();
    m_column->addLayout(buttons);
    // Unscaled, margin, avatar, gap and name take 23 + 75 + 20 + 30 = 148 of the 236, leaving 88
    // for the buttons; the stretch takes up what they do not use.
    m_column->addStretch();

    // Kept out of the column, so that it can sit on the top edge; resizeEvent places it.
    m_badge = new DesignerBadge(this);
    onLanguageChanged(this, [this] { showName(); });
    const std::shared_ptr<UserInfoViewModel> users = userInfoViewModelProvider().read();
    // showUser needs the avatar slot, the name button and the tag, so it runs only after all of
    // them are made. This call shows the present user, the watch below follows later changes.
    showUser(users->model());
    m_userWatch = users->watch([this](const UserInfoState& state) { showUser(state.user); });
}

void HomeUserWidget::showUser(const UserModel& user)
{
    // Compared before m_user is overwritten. The null check makes the first call build an avatar
    // even when the address equals the one in the default user.
    const bool newAvatar = !m_avatar || user.avatar != m_user.avatar;
    m_user = user;
    if (newAvatar) {
        QWidget* slot = findChild<QWidget*>(QStringLiteral("avatarSlot"));
        // The old picture may be the one whose click led here.
        if (m_avatar) {
            m_avatar->hide();
            m_avatar->deleteLater();
        }
        m_avatar = circularImageWidget(user.avatar, {.width = uiRatio(75), .height = uiRatio(75), .onTap = [this] { openAccount(); }},
                                       slot);
        // The slot may already be on screen, and a child added then stays hidden until shown.
        m_avatar->show();
    }
    m_badge->setVisible(user.isDesigner == 1);
    // Runs even when the avatar stays, since the nickname or the sign-in state may have changed
    // alone.
    showName();
}

void HomeUserWidget::showName()
{
    // Changes a copy of the button's own palette, so its other colours stay as they are;
    // NameButton paints with the ButtonText role set here.
    QPalette palette = m_name->palette();
    if (m_user.isSignedIn()) {
        // A user without a nickname is shown by email.
        m_name->setText(m_user.nickname.isEmpty() ? m_user.email : m_user.nickname);
        palette.setColor(QPalette::ButtonText, QColor::fromRgba(kBlackColor));
    } else {
        m_name->setText(kitText(QStringLiteral("home_tapLogin")));
        palette.setColor(QPalette::ButtonText, QColor::fromRgba(kThemeColor));
    }
    m_name->setPalette(palette);
    m_name->update();
}

void HomeUserWidget::openAccount()
{
    const std::function<void()>& open = m_user.isSignedIn() ? m_actions.openUserSettings : m_actions.openLogin;
    if (open)
        open();
}

void HomeUserWidget::openHelpCenter()
{
    // The callback captures nothing, so an answer that arrives after this box is gone touches no
    // member of it.
    getHelpCenterURL([](const QString& address) {
        // No address: the service client has told the user already.
        if (address.isEmpty())
            return;
        // A returned value is the text of a refusal, which goes to the log as a warning and is not
        // shown here.
        if (const std::optional<QString> refused = UrlTool::openURL(address))
            llog().w(*refused);
    });
}

void HomeUserWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the tag's right edge 30 from the box's: unscaled, in a box 300 wide it starts at 300 -
    // 30 - 42 = 228.
    m_badge->move(width() - qRound(uiRatio(30)) - m_badge->width(), 0);
}

void HomeUserWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = uiRatio(10);
    p.setPen(QPen(QColor::fromRgba(kBoardColor), 1));
    p.setBrush(Qt::white);
    // The outline is centred on its path, so moving it in by half a pixel puts the 1-wide line on
    // whole pixels and keeps it inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}
