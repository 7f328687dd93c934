#include "pages/edit/editor_board/ribbon_board_element.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <variant>

namespace {

// The words an element shows, for the kinds that carry them.
QString shownText(const RibbonModel& model)
{
    return std::visit(
        [](const auto& record) -> QString {
            if constexpr (requires { record.content; })
                return record.content;
            else
                return {};
        },
        model);
}

} // namespace

RibbonBoardElement::RibbonBoardElement(std::shared_ptr<EditRibbonBaseWidget> view)
    : m_view(std::move(view))
{
}

int RibbonBoardElement::tag() const
{
    return m_view->tag();
}

QRectF RibbonBoardElement::frame() const
{
    const EditRibbonLocationModel f = m_view->localtionViewModel()->getLastState();
    return QRectF(f.x, f.y, f.width, f.height);
}

double RibbonBoardElement::rotation() const
{
    return m_view->localtionViewModel()->getLastState().rotation;
}

quint64 RibbonBoardElement::contentRevision() const
{
    return qHash(m_view->ribbonViewModel->getLastState());
}

void RibbonBoardElement::paintContent(QPainter& painter, const QSizeF& size) const
{
    const QRectF box(QPointF(0, 0), size);
    painter.setPen(QPen(QColor(0xFFB4B4B4), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));

    const QString text = shownText(m_view->ribbonViewModel->getLastState());
    if (text.isEmpty() || size.height() < 2 || size.width() < 2)
        return;
    QFont font(QStringLiteral("PingFang"));
    font.setPixelSize(std::max(1, int(size.height() * 0.7)));
    // Shrink until the text fits the width of the box.
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    if (width > size.width())
        font.setPixelSize(std::max(1, int(font.pixelSize() * size.width() / width)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
}
