/*
 * Places card widgets by hand inside a scroll area and reports when the end of the list comes
 * near. Adding cells and resizing both lead to relayout(), which sets the geometry of the cells
 * and the content and then checks the distance to the end, as scrolling does too.
 */
#include "pages/home/widget/template_grid_view.h"

#include "widget/views/null_box_widget.h"

#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

TemplateGridView::TemplateGridView(TemplateGridLayout layout, QWidget* parent)
    : QScrollArea(parent)
    , m_layout(layout)
    , m_content(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // relayout() sizes the content itself.
    setWidgetResizable(false);
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkNearEnd(); });
}

void TemplateGridView::setCells(const QList<QWidget*>& cells)
{
    // The view owns its cells: the old ones are deleted at once, so pointers to them become
    // invalid.
    qDeleteAll(m_cells);
    m_cells.clear();
    appendCells(cells);
}

void TemplateGridView::appendCells(const QList<QWidget*>& cells)
{
    for (QWidget* cell : cells) {
        cell->setParent(m_content);
        // setParent() hides a widget, so it has to be shown again.
        cell->show();
        m_cells << cell;
    }
    relayout();
}

void TemplateGridView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

void TemplateGridView::relayout()
{
    // The scroll bar's room is kept free always, so a growing list never reflows the grid.
    const double width = qMax(0, viewport()->width() - verticalScrollBar()->sizeHint().width());
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setGeometry(m_layout.cellRect(i, width).toRect());
    m_content->resize(int(width), int(std::ceil(m_layout.contentHeight(int(m_cells.size()), width))));
    checkNearEnd();
}

void TemplateGridView::checkNearEnd()
{
    if (!onNearEnd || !isVisible())
        return;
    const int left = m_content->height() - (verticalScrollBar()->value() + viewport()->height());
    // True with less than one viewport left below: content 2000, viewport 600 and scroll value 900
    // leave 500. The callback can run repeatedly, and also for a list too short to scroll.
    if (left < viewport()->height())
        onNearEnd();
}

// Replaces whichever view is shown by a grid or the empty box, and leaves the other pointer null.
// The list must already have a layout.
void showTemplateCards(QWidget* list, TemplateGridView*& grid, QWidget*& empty, const QList<QWidget*>& cards)
{
    for (QWidget* old : {static_cast<QWidget*>(grid), empty}) {
        if (!old)
            continue;
        list->layout()->removeWidget(old);
        old->hide();
        // Hidden now but deleted later from the event loop, so a call from within the old view
        // does not destroy it midway.
        old->deleteLater();
    }
    grid = nullptr;
    empty = nullptr;
    if (cards.isEmpty()) {
        empty = nullBoxWidget({}, list);
        list->layout()->addWidget(empty);
        return;
    }
    grid = new TemplateGridView(sliverGridDelegateWithMaxCrossAxisExtent(), list);
    list->layout()->addWidget(grid);
    grid->setCells(cards);
}
