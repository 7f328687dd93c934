/*
 * Wraps a layout in a bordered widget that can answer taps. Both factories end in the constructor,
 * which sets font, margins and layout; the mouse handlers act only when a callback was given and
 * otherwise leave events to QWidget.
 */
#include "pages/excel/widget/excel_table_cell.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

ExcelTableCell::ExcelTableCell(QLayout* content, QWidget* parent, std::function<void()> onTap)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    // The texts inside take the tables' size from the cell.
    setFont(appTextStyle({.fontSize = uiRatio(18)}).font());
    const int inset = int(std::round(uiRatio(4)));
    content->setContentsMargins(inset, 0, inset, 0);
    setLayout(content);
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
}

ExcelTableCell* ExcelTableCell::text(const QString& text, QWidget* parent, std::function<void()> onTap)
{
    // Has no parent yet; setLayout() in the constructor makes it a child of the cell.
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return holding(label, parent, std::move(onTap));
}

ExcelTableCell* ExcelTableCell::holding(QWidget* content, QWidget* parent, std::function<void()> onTap)
{
    auto* layout = new QHBoxLayout;
    layout->addWidget(content, 0, Qt::AlignCenter);
    return new ExcelTableCell(layout, parent, std::move(onTap));
}

void ExcelTableCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double border = uiRatio(0.2);
    p.setPen(QPen(QColor::fromRgba(kBlackColor), border));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2));
}

void ExcelTableCell::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes Qt deliver the matching release here. Left to QWidget, the press
    // would pass on to the parent.
    if (m_onTap && event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void ExcelTableCell::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging out of the cell before releasing cancels the tap.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
