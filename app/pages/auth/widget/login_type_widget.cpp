/*
 * Lists the sign-in methods as painted tiles above the consent row and reports the chosen one
 * through a callback. A click first reads the shared consent state: if consent is given the
 * callback runs at once, otherwise it is handed to the consent dialog as the follow-up.
 */
#include "pages/auth/widget/login_type_widget.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/agreement_state_vm.h"
#include "pages/auth/widget/need_agreement_dialog.h"
#include "pages/auth/widget/user_agreement_widget.h"
#include "widget/app_text_style.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The order sets both the position on the page and the index passed to the callback, from 0 for
// the first entry to 3 for email.
constexpr ThirdPartyType kMethods[] = {ThirdPartyType::apple, ThirdPartyType::facebook, ThirdPartyType::amazon,
                                       ThirdPartyType::email};

// One white tile: the method's icon and "<title> <Login>".
class MethodTile : public QAbstractButton {
public:
    MethodTile(ThirdPartyType type, double width, QWidget* parent)
        : QAbstractButton(parent)
        , m_type(type)
        , m_icon(ThirdPartyTypeEx::icon(type))
    {
        setFixedSize(qRound(width), qRound(uiRatio(60)));
        setCursor(Qt::PointingHandCursor);
        // The name is the key by which LoginTypeWidget::tile() finds this button.
        setObjectName(ThirdPartyTypeEx::toString(type));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(kBoardColor), 0.8));
        p.setBrush(Qt::white);
        // The inset of 0.4 is half the pen width of 0.8, which keeps the whole stroke inside the
        // widget instead of cutting off its outer half.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4), uiRatio(6), uiRatio(6));
        const double iconW = uiRatio(35);
        // Centres the icon vertically: in a tile 60 high, an icon of 35 starts at 12.5.
        const QRectF iconBox(uiRatio(30), (height() - iconW) / 2, iconW, iconW);
        kit::paintAsset(p, iconBox, m_icon, QColor::fromRgba(0xFF282828));
        p.setFont(appTextStyle({.fontSize = uiRatio(17)}).font());
        p.setPen(QColor::fromRgba(0xFF282828));
        const QString title = kitText(ThirdPartyTypeEx::displayName(m_type)) + QLatin1Char(' ') + kitText(QStringLiteral("user_login"));
        p.drawText(QRectF(iconBox.right() + uiRatio(20), 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, title);
    }

private:
    ThirdPartyType m_type;
    QString m_icon;
};

} // namespace

LoginTypeWidget::LoginTypeWidget(OnSelect onSelect, double width, QWidget* parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, qRound(uiRatio(30)), 0, 0);
    layout->setSpacing(qRound(uiRatio(20)));
    int index = 0;
    for (ThirdPartyType type : kMethods) {
        auto* tile = new MethodTile(type, width, this);
        // Index and type are captured by value, since the loop goes on changing both.
        connect(tile, &QAbstractButton::clicked, this, [this, index, type] {
            if (agreementStateVMProvider().read()->state())
                return m_onSelect(index, type);
            // The follow-up holds a copy of the callback and not this widget, so it can still run
            // if the widget is gone by then.
            showNeedAgreement([onSelect = m_onSelect, index, type] { onSelect(index, type); });
        });
        layout->addWidget(tile);
        ++index;
    }
    layout->addSpacing(qRound(uiRatio(10)));
    layout->addWidget(new UserAgreementWidget(15, this));
    layout->addStretch();
}

QAbstractButton* LoginTypeWidget::tile(ThirdPartyType type) const
{
    // Gives null for a type that has no entry in kMethods.
    return findChild<QAbstractButton*>(ThirdPartyTypeEx::toString(type));
}
