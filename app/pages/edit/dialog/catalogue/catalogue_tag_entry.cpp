/*
 * Sizes a category tag to its translated name and paints it with a frame whose colour shows
 * whether it is chosen.
 */
#include "pages/edit/dialog/catalogue/catalogue_tag_entry.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/kit_text.h"

#include <QPainter>

#include <cmath>

CatalogueTagEntry::CatalogueTagEntry(const QString& nameKey, bool selected, QWidget* parent)
    : QWidget(parent)
    , m_name(kitText(nameKey))
    , m_selected(selected)
{
    // The font is set before measuring. At a ratio of 1, a name 100 wide gives 120 and is raised
    // to 130, while one 150 wide gives 170.
    QFont f = font();
    f.setPixelSize(qMax(1, int(std::round(uiRatio(18)))));
    setFont(f);
    const int textWidth = fontMetrics().horizontalAdvance(m_name) + int(uiRatio(20));
    setFixedSize(std::max(textWidth, int(std::round(uiRatio(130)))), int(std::round(uiRatio(40))));
    setCursor(Qt::PointingHandCursor);
}

void CatalogueTagEntry::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor theme = QColor::fromRgba(kThemeColor);
    const double border = uiRatio(2);
    p.setPen(QPen(m_selected ? theme : QColor(Qt::white), border));
    p.setBrush(Qt::white);
    // Moved in by half the pen width, so the whole stroke stays inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), uiRatio(6), uiRatio(6));
    p.setPen(m_selected ? theme : QColor(Qt::black));
    p.drawText(rect(), Qt::AlignCenter, m_name);
}
