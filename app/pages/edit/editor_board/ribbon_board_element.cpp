/*
 * Picks the renderer that suits an element view and lets the label board draw through it. The
 * choice is made once, in the constructor, by testing the view's widget class and view model;
 * after that the tag, frame, rotation, revision and painting calls are passed straight to the
 * chosen renderer. Views that no specific renderer takes get a plain outline with their words,
 * except spreadsheet elements, which draw nothing.
 */
#include "pages/edit/editor_board/ribbon_board_element.h"

#include "pages/edit/provider/ribbon/code/edit_barcode_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/code/barcode_board_element.h"
#include "pages/edit/widget/ribbon/code/qr_board_element.h"
#include "pages/edit/widget/ribbon/edit_barcode_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_qr_ribbon_widget.h"
#include "pages/edit/provider/ribbon/shape/edit_line_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/shape/edit_shape_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_line_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_shape_ribbon_widget.h"
#include "pages/edit/widget/ribbon/picture/picture_board_element.h"
#include "pages/edit/widget/ribbon/shape/line_board_element.h"
#include "pages/edit/widget/ribbon/shape/shape_board_element.h"
#include "pages/edit/widget/ribbon/edit_table_ribbon_widget.h"
#include "pages/edit/widget/ribbon/table/table_board_element.h"
#include "pages/edit/widget/ribbon/text_serial_time_widget/text_board_element.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <variant>

namespace {

// Kinds without a renderer of their own: a thin outline of the box and the element's
// words fitted into it.
class StandInBoardElement : public ViewBoardElement {
public:
    explicit StandInBoardElement(std::shared_ptr<EditRibbonBaseWidget> view)
        : ViewBoardElement(std::move(view))
    {
    }

    void paintContent(QPainter& painter, const QSizeF& size) const override
    {
        // Drawing starts at (0, 0), so the painter's origin has to be at the element's top left
        // corner already.
        const QRectF box(QPointF(0, 0), size);
        painter.setPen(QPen(QColor(0xFFB4B4B4), 1));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the half unit inset keeps the whole line of width 1
        // inside the box.
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));

        const QString text = std::visit(
            [](const auto& record) -> QString {
                // Tested at compile time for each state type: a record without a content member
                // gives an empty text, and then only the outline is drawn.
                if constexpr (requires { record.content; })
                    return record.content;
                else
                    return {};
            },
            m_view->ribbonViewModel->getLastState());
        // A box under 2 units either way has no room for words, and returning here also keeps tiny
        // sizes out of the font arithmetic below.
        if (text.isEmpty() || size.height() < 2 || size.width() < 2)
            return;
        QFont font(QStringLiteral("PingFang"));
        // A height of 20 gives 14 pixels. The lower bound of 1 matters because Qt does not accept
        // a pixel size of zero: a height of 2 would still pass as 1.4, cut to 1, but the width
        // step below can reach 0.
        font.setPixelSize(std::max(1, int(size.height() * 0.7)));
        // Shrink until the text fits the width of the box.
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        // Text width grows roughly in line with the pixel size, so one correction is enough: 14
        // pixels and a text 100 wide in a box 50 wide give 7. The cast rounds down, towards
        // fitting.
        if (width > size.width())
            font.setPixelSize(std::max(1, int(font.pixelSize() * size.width() / width)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, text);
    }
};

// The spreadsheet element: the label's data source has no drawing.
class EmptyBoardElement : public ViewBoardElement {
public:
    explicit EmptyBoardElement(std::shared_ptr<EditRibbonBaseWidget> view)
        : ViewBoardElement(std::move(view))
    {
    }
    void paintContent(QPainter&, const QSizeF&) const override {}
};

// Asks about the view model, not the widget; a null view model gives false.
template <class Holder>
bool holds(const std::shared_ptr<EditRibbonBaseWidget>& view)
{
    return dynamic_cast<Holder*>(view->ribbonViewModel.get()) != nullptr;
}

std::shared_ptr<ViewBoardElement> contentOf(const std::shared_ptr<EditRibbonBaseWidget>& view)
{
    if (auto barcode = std::dynamic_pointer_cast<EditBarcodeRibbonWidget>(view);
        barcode && holds<EditBarcodeRibbonViewModel>(view))
        return std::make_shared<BarcodeBoardElement>(barcode);
    if (auto qr = std::dynamic_pointer_cast<EditQrRibbonWidget>(view); qr && qr->qrViewModel())
        return std::make_shared<QrBoardElement>(qr);
    if (auto text = TextBoardElement::make(view))
        return text;
    if (auto picture = PictureBoardElement::make(view))
        return picture;
    if (auto shape = std::dynamic_pointer_cast<EditShapeRibbonWidget>(view); shape && holds<EditShapeRibbonViewModel>(view))
        return std::make_shared<ShapeBoardElement>(shape);
    if (auto line = std::dynamic_pointer_cast<EditLineRibbonWidget>(view); line && holds<EditLineRibbonViewModel>(view))
        return std::make_shared<LineBoardElement>(line);
    if (auto table = std::dynamic_pointer_cast<EditTableRibbonWidget>(view); table && table->tableViewModel())
        return std::make_shared<TableBoardElement>(table);
    if (view->typeEnum() == RibbonType::excel)
        return std::make_shared<EmptyBoardElement>(view);
    return std::make_shared<StandInBoardElement>(view);
}

} // namespace

// The parameter is moved into m_view first, so contentOf must read the member and m_view must stay
// declared before m_content. The view must not be null, because contentOf dereferences it.
RibbonBoardElement::RibbonBoardElement(std::shared_ptr<EditRibbonBaseWidget> view)
    : m_view(std::move(view))
    , m_content(contentOf(m_view))
{
}

int RibbonBoardElement::tag() const
{
    return m_content->tag();
}

QRectF RibbonBoardElement::frame() const
{
    return m_content->frame();
}

double RibbonBoardElement::rotation() const
{
    return m_content->rotation();
}

quint64 RibbonBoardElement::contentRevision() const
{
    return m_content->contentRevision();
}

// The size is passed on unchanged, so the renderer sees the same box and painter state as the
// caller set up.
void RibbonBoardElement::paintContent(QPainter& painter, const QSizeF& size) const
{
    m_content->paintContent(painter, size);
}
