/*
 * Paints sample elements through the board widget's painters and lays them out in a numbered grid.
 * The index given by sampleElements becomes the tag, which selects the kind, the text and later
 * the style flags in paintContent, so the same index and size ask for the same drawing.
 */
#include "label_board/sample_elements.h"

#include "pages/edit/widget/board_widget/circle_painter.h"
#include "pages/edit/widget/board_widget/dashed_line_painter.h"
#include "pages/edit/widget/board_widget/rect_painter.h"
#include "pages/edit/widget/board_widget/stretchable_image_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QImage& framePicture()
{
    // Drawn on the first call and kept, so the returned reference stays valid for later paints.
    static const QImage picture = [] {
        QImage image(160, 40, QImage::Format_ARGB32_Premultiplied);
        // A QImage of a given size starts with undefined pixels, so it must be cleared before
        // drawing.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 3));
        p.drawRoundedRect(QRectF(2, 2, 156, 36), 14, 14);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(8, 14, 12, 12));
        p.drawEllipse(QRectF(140, 14, 12, 12));
        return image;
    }();
    return picture;
}

} // namespace

SampleElement::SampleElement(int tag, Kind kind, QRectF frame, double rotation, QString text)
    : m_tag(tag)
    , m_kind(kind)
    , m_frame(frame)
    , m_rotation(rotation)
    , m_text(std::move(text))
{
}

void SampleElement::paintContent(QPainter& painter, const QSizeF& size) const
{
    switch (m_kind) {
    case Kind::Text: {
        QFont font(QStringLiteral("PingFang"));
        // setPixelSize needs a value above zero: a height of 1 would truncate to 0.
        font.setPixelSize(std::max(1, int(size.height() * 0.6)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, m_text.isEmpty() ? QStringLiteral("Text") : m_text);
        break;
    }
    case Kind::Rect:
        RectPainter(false, 3, 4, 6, m_tag % 2 == 0).paint(painter, size);
        break;
    case Kind::Circle:
        CirclePainter(m_tag % 3 == 0, 3, m_tag % 2 == 1, 5).paint(painter, size);
        break;
    case Kind::Line:
        DashedLinePainter(size.width(), 3, Qt::black, m_tag % 2 == 0, 6, 4).paint(painter, size);
        break;
    case Kind::Frame:
        StretchableImagePainter(framePicture(), size.width(), size.height()).paint(painter);
        break;
    }
}

QList<std::shared_ptr<const LabelBoardElement>> sampleElements(int count, const QRectF& area)
{
    QList<std::shared_ptr<const LabelBoardElement>> elements;
    const int columns = 20;
    const double w = area.width() / columns;
    // Rounds up, so 41 elements take 3 rows; a count of 0 gives 0 rows, which the next line guards
    // against dividing by.
    const int rows = (count + columns - 1) / columns;
    const double h = area.height() / std::max(rows, 1);
    for (int i = 0; i < count; ++i) {
        // Relies on Kind having five values from 0; as 20 columns divide by 5, a column holds one
        // kind.
        const auto kind = SampleElement::Kind(i % 5);
        const QRectF cell(area.left() + (i % columns) * w, area.top() + (i / columns) * h, w, h);
        // Leaves 80% of the cell's width and 60% of its height, so neighbours never touch.
        const QRectF frame = cell.adjusted(w * 0.1, h * 0.2, -w * 0.1, -h * 0.2);
        elements.append(std::make_shared<SampleElement>(i, kind, frame, 0, QString::number(i)));
    }
    return elements;
}
