/*
 * Draws a fixed-size text tab that runs a callback when the mouse is released on it. The
 * constructor resolves the name, sets the font and sizes the widget; painting and release handling
 * only read what it stored. The selection is fixed at construction, so showing a different choice
 * takes a new widget.
 */
#include "pages/edit/widget/catalogue/catalogue_text_tab.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/kit_text.h"

#include <QPainter>

#include <cmath>

CatalogueTextTab::CatalogueTextTab(const QString& nameKey, bool selected, std::function<void()> onTap,
                                   CatalogueTextTabArgs args, QWidget* parent)
    : QWidget(parent)
    , m_name(kitText(nameKey))
    , m_selected(selected)
    , m_onTap(std::move(onTap))
    , m_args(args)
{
    QFont f = font();
    f.setPixelSize(qMax(1, int(std::round(uiRatio(args.fontSize)))));
    setFont(f);
    // The width is measured with the font set just above, so the order matters.
    setFixedSize(fontMetrics().horizontalAdvance(m_name) + 2 + int(std::round(uiRatio(args.margin) * 2)),
                 int(std::round(uiRatio(args.height))));
    setCursor(Qt::PointingHandCursor);
}

void CatalogueTextTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor theme = QColor::fromRgba(kThemeColor);
    p.setPen(m_selected && m_args.colourName ? theme : QColor(Qt::black));
    p.drawText(rect(), Qt::AlignCenter, m_name);
    if (m_selected) {
        const QSizeF bar(uiRatio(10), uiRatio(m_args.barHeight));
        p.fillRect(QRectF(QPointF((width() - bar.width()) / 2, height() - bar.height()), bar), theme);
    }
}

void CatalogueTextTab::mouseReleaseEvent(QMouseEvent*)
{
    if (m_onTap)
        m_onTap();
}
