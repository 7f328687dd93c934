#include "pages/edit/editor_board/editor_board_canvas.h"

#include "manager/screen/screen_manage.h"
#include "pages/edit/editor_board/editor_board_ex.h"

#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

double rulerThickness()
{
    return uiRatio(44);
}

double barThickness()
{
    return uiRatio(15);
}

// A bar's offsets run to the very ends of the board's range, where the position holder takes only
// what lies strictly inside its whole-pixel bounds: a slider dragged to an end, or flung past it
// in one move, would leave the board where it was. It goes to the last whole pixel inside.
double insideBounds(double value, double min, double max)
{
    const double low = std::floor(min);
    const double high = std::floor(max);
    if (value <= low)
        return low + 1;
    if (value >= high)
        return high - 1;
    return value;
}

} // namespace

EditorBoardCanvas::EditorBoardCanvas(std::shared_ptr<EditorBoardHolders> holders, LabelBoard::Args boardArgs,
                                     QWidget* parent)
    : QWidget(parent)
    , m_holders(std::move(holders))
    , m_rulerModel(editorRulerModel())
{
    m_board = new LabelBoard(m_holders->document, m_holders->zoom, std::move(boardArgs), this);
    m_topRuler = new RulerWidget(false, this);
    m_leftRuler = new RulerWidget(true, this);
    // The bar's inset lies along its track before the track is turned into place: for this
    // mirrored bar it shortens the track at its right end, which leaves the corner to the
    // vertical bar rather than a strip above the bar that shows nothing.
    m_horizontal = new AdaptiveScrollbar(
        {}, [this](double v) {
            auto& position = *m_holders->position;
            position.centred = false;
            position.updateX(insideBounds(v - std::abs(position.minX), position.minX, position.maxX));
        },
        barThickness(), {ScrollbarPosition::bottom, true, QMarginsF(0, barThickness(), 0, 0)}, this);
    m_vertical = new AdaptiveScrollbar(
        {}, [this](double v) {
            const auto& position = *m_holders->position;
            EditorBoardEX::labelDragY(*m_holders, insideBounds(v - std::abs(position.minY), position.minY, position.maxY));
        },
        barThickness(), {ScrollbarPosition::right, true, {}}, this);
    const auto again = [this](const auto&) { relayout(); };
    m_watches.push_back(m_holders->document->watch(again));
    m_watches.push_back(m_holders->zoom->watch(again));
    m_watches.push_back(m_holders->position->watch(again));
    relayout();
}

void EditorBoardCanvas::setSelectionFrame(const std::optional<QRectF>& frame)
{
    if (m_selection == frame)
        return;
    m_selection = frame;
    // Only the rulers show the selection; the board and its frames stay where they are.
    placeRulers();
}

void EditorBoardCanvas::placeRulers()
{
    const RulerPlacement top = topRulerPlacement();
    m_topRuler->setGeometry(top.box.toAlignedRect());
    m_topRuler->setModel(top.model, top.length);
    const RulerPlacement left = leftRulerPlacement();
    m_leftRuler->setGeometry(left.box.toAlignedRect());
    m_leftRuler->setModel(left.model, left.length);
}

QPointF EditorBoardCanvas::boardPoint() const
{
    auto& position = *m_holders->position;
    if (position.centred) {
        const double side = m_holders->document->getLabelBoradExpansionUISize().width();
        return QPointF((width() - side) / 2, (height() - side) / 2);
    }
    const BoardLTModel p = position.lastState();
    return QPointF(p.x, p.y);
}

EditorBoardCanvas::RulerPlacement EditorBoardCanvas::topRulerPlacement() const
{
    auto& document = *m_holders->document;
    const double zoom = m_holders->zoom->state();
    const double side = document.getLabelBoradExpansionUISize().width();
    const double dots = document.getLabelSize().width();
    const double length = zoom * dots + uiRatio(40);
    const QPointF p = boardPoint();
    RluerModel model = rulerForLabel(m_rulerModel, document.getLabelSizeMM().width(), dots, zoom, true);
    if (m_selection) {
        const QRectF label = document.getLabelBgRect();
        model.ribbonPositionRect =
            QRectF((m_selection->x() - label.left()) * zoom, 0, m_selection->width() * zoom, m_selection->height() * zoom);
    }
    return {QRectF(p.x() + (side - length) / 2, 0, length, rulerThickness()), model, length};
}

EditorBoardCanvas::RulerPlacement EditorBoardCanvas::leftRulerPlacement() const
{
    auto& document = *m_holders->document;
    const double zoom = m_holders->zoom->state();
    const double side = document.getLabelBoradExpansionUISize().width();
    const double dots = document.getLabelSize().height();
    const double length = zoom * dots + uiRatio(40);
    const QPointF p = boardPoint();
    RluerModel model = rulerForLabel(m_rulerModel, document.getLabelSizeMM().height(), dots, zoom, false);
    if (m_selection) {
        const QRectF label = document.getLabelBgRect();
        model.ribbonPositionRect =
            QRectF((m_selection->y() - label.top()) * zoom, 0, m_selection->height() * zoom, m_selection->width() * zoom);
    }
    return {QRectF(0, p.y() + (side - length) / 2, rulerThickness(), length), model, length};
}

ScrollControllerModel EditorBoardCanvas::horizontalModel() const
{
    auto& position = *m_holders->position;
    const double qx = position.centred ? position.base.x : position.lastState().x;
    return {std::floor(qx) + std::abs(position.minX), position.maxX + std::abs(position.minX)};
}

ScrollControllerModel EditorBoardCanvas::verticalModel() const
{
    auto& position = *m_holders->position;
    const double qy = position.centred ? position.base.y : position.lastState().y;
    return {std::floor(qy) + std::abs(position.minY), position.maxY + std::abs(position.minY)};
}

void EditorBoardCanvas::relayout()
{
    m_board->setGeometry(rect());
    m_board->setBoardPosition(boardPoint());
    placeRulers();

    auto& position = *m_holders->position;
    m_horizontal->setModel(position.canDragX ? horizontalModel() : ScrollControllerModel{});
    m_vertical->setModel(position.canDragY ? verticalModel() : ScrollControllerModel{});
    // With both bars the horizontal one leaves the corner to the vertical one.
    m_horizontal->placeOver(rect());
    m_vertical->placeOver(rect());
    m_horizontal->raise();
    m_vertical->raise();
    update();
    emit boardPlaced();
}

void EditorBoardCanvas::resizeEvent(QResizeEvent*)
{
    m_holders->boardConstraints = size();
    // The board's size is only an estimate until the canvas is laid out in the window.
    if (!m_fitted && !size().isEmpty()) {
        m_fitted = true;
        EditorBoardEX::setNewZoomAnPosition(*m_holders);
    }
    relayout();
}

void EditorBoardCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(kGround));
}

void EditorBoardCanvas::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::AltModifier)) {
        event->ignore();
        return;
    }
    // Alt turns a vertical wheel into a horizontal one on some platforms.
    const QPoint delta = event->angleDelta();
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    if (steps == 0)
        return;
    // Turned away from the user (a positive angle) the label comes down, as any scroll up does.
    EditorBoardEX::dragLabelY(*m_holders, steps > 0);
    event->accept();
}
