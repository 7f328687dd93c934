/*
 * Paints the rounded white background and soft shadow behind a popup's content.
 */
#include "pages/template_widget/widget/template_popup_panel.h"

#include "manager/screen/screen_manage.h"

#include <QPainter>

TemplatePopupPanel::TemplatePopupPanel(QWidget* parent)
    : QWidget(parent)
{
}

void TemplatePopupPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the shadow: at height 100 the box ends at 98, its shadow at 99.5.
    const QRectF box = QRectF(rect()).adjusted(1, 0, -1, -2);
    const double r = uiRatio(8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 22));
    p.drawRoundedRect(box.translated(0, 1.5), r, r);
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, r, r);
}
