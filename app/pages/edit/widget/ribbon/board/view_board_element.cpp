#include "pages/edit/widget/ribbon/board/view_board_element.h"

#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include <cmath>

ViewBoardElement::ViewBoardElement(std::shared_ptr<EditRibbonBaseWidget> view)
    : m_view(std::move(view))
{
    m_modelWatch = m_view->ribbonViewModel->watchModel([this] { touch(); });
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
