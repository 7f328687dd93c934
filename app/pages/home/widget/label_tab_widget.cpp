/*
 * Paints one label tab and turns a left click on it into either closing or opening its label. Both
 * the painting and the click test take their rectangles from the same box helpers, so the
 * clickable cross stays where it is drawn. Whether the tab is in front is not stored: active()
 * works it out afresh from the home/editor switch and the source's current label, and the two
 * watches of the constructor merely ask for a repaint.
 */
#include "pages/home/widget/label_tab_widget.h"

#include "common/color/app_colors.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "widget/app_text_style.h"
#include "widget/kit_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr QRgb kSeparatorGrey = 0xFFB7B7B7;
constexpr double kSmallestWindowWidth = 1530;

QFont nameFont()
{
    return appTextStyle({.fontSize = uiRatio(17)}).font();
}
} // namespace

double labelTabWidth()
{
    // The smallest window less the left column is scaled, cut to 95 % and split in five, so the
    // width does not follow the actual window.
    return (uiRatio(kSmallestWindowWidth) - kHomeLeftTabWidth()) * 0.95 / 5;
}

LabelTabWidget::LabelTabWidget(OpenLabelTab label, int index, LabelTabsSource* source, QWidget* parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_index(index)
    , m_source(source)
{
    setFixedSize(qRound(labelTabWidth()), qRound(kLabelListWidgetHeight()));
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_label.name);
    // The callbacks ignore the new value because paintEvent reads both states again through
    // active().
    m_current = m_source->watchCurrentLabel([this](const QString&) { update(); });
    m_homeSwitch = homeEditorBoardSwitchViewModelProvider().watch([this](const bool&) { update(); });
}

bool LabelTabWidget::active() const
{
    // The switch is true while the home page is in front; then no tab is active, even the one
    // whose label is still current.
    return !homeEditorBoardSwitchViewModelProvider().read()->state() && m_source->currentLabelId() == m_label.localUUID;
}

bool LabelTabWidget::separatorShown() const
{
    return !active();
}

QRectF LabelTabWidget::faceBox() const
{
    // There is no inset at the bottom, so the face runs down to the widget's lower edge; the 6
    // units at each side leave 12 between neighbouring faces.
    return QRectF(rect()).adjusted(uiRatio(6), uiRatio(5), -uiRatio(6), 0);
}

QRect LabelTabWidget::closeButtonBox() const
{
    const QRectF face = faceBox();
    const double w = uiRatio(25), h = uiRatio(40);
    return QRectF(face.right() - uiRatio(10) - w, face.top() + (face.height() - h) / 2, w, h).toRect();
}

QRect LabelTabWidget::nameBox() const
{
    const QRectF face = faceBox();
    // The icon takes the first 25 units of the face, which leaves a gap of 5 before the name. The
    // 0.6 is of the whole widget's width, not of the face.
    return QRectF(face.left() + uiRatio(30), face.top(), width() * 0.6, face.height()).toRect();
}

QString LabelTabWidget::shownName() const
{
    return QFontMetrics(nameFont()).elidedText(m_label.name, Qt::ElideRight, nameBox().width());
}

void LabelTabWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = faceBox();
    const double r = uiRatio(16);
    QPainterPath path;
    path.moveTo(face.bottomLeft());
    path.lineTo(face.left(), face.top() + r);
    // The corner itself is the control point of the curve; the bottom corners stay square.
    path.quadTo(face.topLeft(), QPointF(face.left() + r, face.top()));
    path.lineTo(face.right() - r, face.top());
    path.quadTo(face.topRight(), QPointF(face.right(), face.top() + r));
    path.lineTo(face.bottomRight());
    path.closeSubpath();
    p.fillPath(path, QColor::fromRgba(active() ? kWhiteColor : kTabBarBg));

    const double iconSide = uiRatio(25);
    const QRectF iconBox(face.left(), face.top() + (face.height() - iconSide) / 2, iconSide, iconSide);
    kit::paintAsset(p, iconBox.adjusted(iconSide * 0.1, iconSide * 0.1, -iconSide * 0.1, -iconSide * 0.1),
                    QStringLiteral("assets/icons/tab_icon@3x.png"), QColor::fromRgba(kThemeColor));

    p.setFont(nameFont());
    p.setPen(QColor::fromRgba(kBlackColor282828));
    p.drawText(nameBox(), Qt::AlignVCenter | Qt::AlignLeft, shownName());

    const QRect close = closeButtonBox();
    // QRect::center() gives a whole pixel index, and the half moves to that pixel's middle: a box
    // 25 wide from 0 has centre 12, its true middle being 12.5.
    const QRectF crossBox(close.center().x() - iconSide / 2 + 0.5, close.center().y() - iconSide / 2 + 0.5, iconSide, iconSide);
    kit::paintAsset(p, crossBox.adjusted(iconSide * 0.25, iconSide * 0.25, -iconSide * 0.25, -iconSide * 0.25),
                    QStringLiteral("assets/icons/icon_x@2x.png"), QColor(0xFF666666));

    if (separatorShown()) {
        const double h = uiRatio(20);
        p.fillRect(QRectF(width() - qMax(1.0, uiRatio(1)), face.top() + (face.height() - h) / 2, qMax(1.0, uiRatio(1)), h),
                   QColor::fromRgba(kSeparatorGrey));
    }
}

void LabelTabWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the tab before the release does nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // The cross lies inside the tab, so it is tested first, and the return keeps a close from also
    // opening the label.
    if (closeButtonBox().contains(event->position().toPoint())) {
        m_source->closeLabel(m_label.localUUID, m_index);
        return;
    }
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    m_source->showEditor(m_label.localUUID);
}
