#include "pages/edit/widget/ribbon/board/view_board_element.h"

#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include <atomic>
#include <cmath>
#include <variant>

namespace {

// The record as the element's picture draws it: where the element stands on the label is the
// board's business, not the picture's.
RibbonModel unplaced(RibbonModel record)
{
    std::visit(
        [](auto& r) {
            if constexpr (requires { r.x; r.y; }) {
                r.x = 0;
                r.y = 0;
            }
        },
        record);
    return record;
}

quint64 nextRevision()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

} // namespace

ViewBoardElement::ViewBoardElement(std::shared_ptr<EditRibbonBaseWidget> view)
    : m_view(std::move(view))
    , m_revision(nextRevision())
    , m_drawnRecord(unplaced(m_view->ribbonViewModel->getLastState()))
{
    // A record that only moved (an undo that puts elements back) keeps the picture.
    m_modelWatch = m_view->ribbonViewModel->watchModel([this] {
        RibbonModel now = unplaced(m_view->ribbonViewModel->getLastState());
        if (now == m_drawnRecord)
            return;
        m_drawnRecord = std::move(now);
        touch();
    });
}

int ViewBoardElement::tag() const
{
    return m_view->tag();
}

// Read in place: the board asks for every element's frame at every paint.
QRectF ViewBoardElement::frame() const
{
    const EditRibbonLocationModel& f = m_view->localtionViewModel()->state();
    return QRectF(f.x, f.y, f.width, f.height);
}

double ViewBoardElement::rotation() const
{
    return m_view->localtionViewModel()->state().rotation;
}

void ViewBoardElement::touch()
{
    m_revision = nextRevision();
}

bool ViewBoardElement::firstPaintOfRevision() const
{
    if (m_paintedRevision == m_revision)
        return false;
    m_paintedRevision = m_revision;
    return true;
}

QSizeF ViewBoardElement::unturnedSize() const
{
    const QSizeF size = frame().size();
    return quarterTurns(rotation()) % 2 ? size.transposed() : size;
}

void ViewBoardElement::setPrintDotsPerUnit(double dots)
{
    const double kept = std::isfinite(dots) && dots > 1 ? dots : 1;
    if (kept == m_printDotsPerUnit)
        return;
    m_printDotsPerUnit = kept;
    touch();
}
