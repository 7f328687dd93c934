/*
 * Lays out the logo cell, the tabs and the add button from left to right in a strip of fixed
 * height, and paints the logo and the band behind the tabs itself. A change of the source's
 * current label runs rebuildTabs, which replaces all tab widgets and moves the add button behind
 * the last one. The source is a plain pointer that the strip does not own and hands on to each
 * tab.
 */
#include "pages/home/widget/home_top_label_list_widget.h"

#include "common/color/app_colors.h"
#include "env/env.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/provider/label_tabs_source.h"
#include "pages/home/widget/label_tab_widget.h"
#include "widget/app_text_style.h"
#include "widget/kit_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QRgb kAddHoverGrey = 0xFFD2D2D2;

// The square add button with a grey round ground while hovered.
class AddLabelButton : public QWidget {
public:
    AddLabelButton(int side, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double side = uiRatio(25);
        // Lowering only the top edge by 3 moves the centre down by 1.5: unscaled, in a button of
        // side 45 the 25-wide box spans 11.5 to 36.5 vertically.
        const QRectF box(QRectF(rect()).adjusted(0, uiRatio(3), 0, 0).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(kAddHoverGrey));
            p.drawEllipse(box);
        }
        const double inset = side * 0.2;
        kit::paintAsset(p, box.adjusted(inset, inset, -inset, -inset), QStringLiteral("assets/icons/add_template@2x.png"),
                        QColor(0xFF555555));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }
    bool event(QEvent* e) override
    {
        // paintEvent asks underMouse() instead of keeping a flag, so entering and leaving must
        // each bring a repaint.
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave)
            update();
        return QWidget::event(e);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

HomeTopLabelListWidget::HomeTopLabelListWidget(double height, LabelTabsSource* source, std::function<void()> onAddLabel,
                                               QWidget* parent)
    : QWidget(parent)
    , m_height(height)
    , m_source(source)
    , m_onAddLabel(std::move(onAddLabel))
{
    setFixedHeight(qRound(height));
    // Made before the first rebuildTabs(), which moves this button without checking for null.
    m_addButton = new AddLabelButton(qRound(height), [this] {
        if (m_onAddLabel)
            m_onAddLabel();
    }, this);
    rebuildTabs();
    if (m_source)
        m_current = m_source->watchCurrentLabel([this](const QString&) { rebuildTabs(); });
}

QRect HomeTopLabelListWidget::logoBox() const
{
    return QRect(0, 0, qRound(kHomeLeftTabWidth()), height());
}

void HomeTopLabelListWidget::rebuildTabs()
{
    // A tab may be the one whose click led here; it goes once its event has finished.
    for (LabelTabWidget* tab : m_tabs) {
        // Hidden at once, since deletion waits for the event loop and the old tab would otherwise
        // stay visible among the new ones.
        tab->hide();
        tab->deleteLater();
    }
    m_tabs.clear();
    int x = qRound(kHomeLeftTabWidth());
    const std::vector<OpenLabelTab> labels = m_source ? m_source->openLabels() : std::vector<OpenLabelTab>{};
    for (int i = 0; i < int(labels.size()); ++i) {
        auto* tab = new LabelTabWidget(labels[i], i, m_source, this);
        tab->move(x, 0);
        tab->show();
        // With a logo cell of 200 and tabs 120 and 90 wide, the tabs start at 200 and 320 and the
        // add button lands at 410.
        x += tab->width();
        m_tabs.push_back(tab);
    }
    m_addButton->move(x, 0);
}

void HomeTopLabelListWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor::fromRgba(menuStartColor));

    const double left = kHomeLeftTabWidth();
    const QRectF band(left, 0, kAppMaxWidth() - left, height());
    const double r = uiRatio(18);
    QPainterPath path;
    // Runs clockwise from the bottom left; only the top left corner is rounded, where the band
    // meets the logo cell.
    path.moveTo(band.bottomLeft());
    path.lineTo(band.left(), band.top() + r);
    path.quadTo(band.topLeft(), QPointF(band.left() + r, band.top()));
    path.lineTo(band.topRight());
    path.lineTo(band.bottomRight());
    path.closeSubpath();
    // A soft shadow to the left: black at alpha 50 spread over the blur width.
    const double blur = uiRatio(5);
    for (int i = 1; i <= 4; ++i) {
        const double d = blur * i / 4.0;
        // Unscaled, the four layers shift left by 2.625 up to 4.5 while their alpha falls through
        // 25, 16, 12 and 10, so the overlap is darkest next to the band.
        p.fillPath(path.translated(-uiRatio(2) - d / 2, 0), QColor(0, 0, 0, 50 / (i + 1)));
    }
    // Filled after the shadow layers, so it covers all of them but the part that sticks out on the
    // left.
    p.fillPath(path, QColor::fromRgba(kTabBarBg));

    // The brand's white logo, 35 high, centred in the logo cell.
    const QRect logo = logoBox();
    const QString asset = kIsQuorventa ? QStringLiteral("assets/images/logo_quorventa_white@2x.png")
                                       : QStringLiteral("assets/druma/images/logo_druma_white@2x.png");
    const double logoH = uiRatio(35);
    const QSizeF own = kit::assetSize(asset);
    // The width follows the asset's own proportions: 120 by 40 gives 35 * 120 / 40 = 105. An empty
    // size gives width 0 and avoids dividing by zero.
    const double w = own.isEmpty() ? 0 : logoH * own.width() / own.height();
    kit::paintAsset(p, QRectF(logo.center().x() - w / 2, getTop(logoH), w, logoH), asset);
}

void HomeTopLabelListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The whole logo cell takes the click, not just the drawn logo.
    if (event->button() == Qt::LeftButton && logoBox().contains(event->position().toPoint()))
        homeEditorBoardSwitchViewModelProvider().read()->showHome(true);
}
