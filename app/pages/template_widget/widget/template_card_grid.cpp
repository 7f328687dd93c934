/*
 * Shows a model's labels as a scrolling grid, keeping card widgets only for the rows near the
 * viewport. Model changes, resizing, scrolling and showing all end in relayout, which sets the
 * scroll range, deletes cards out of reach, builds missing ones and asks for the next page near
 * the end. m_cards maps a model index to its live card, so a model reset must drop the cards
 * before laying out again.
 */
#include "pages/template_widget/widget/template_card_grid.h"

#include "widget/views/null_box_widget.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

TemplateCardGrid::TemplateCardGrid(TemplateListModel* model, MakeCard makeCard, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_model(model)
    , m_makeCard(std::move(makeCard))
    , m_layout(sliverGridDelegateWithMaxCrossAxisExtent())
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    m_empty = nullBoxWidget({}, this);
    m_empty->hide();
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        dropCards();
        verticalScrollBar()->setValue(0);
        relayout();
    });
    // Inserted rows keep the existing cards, unlike a reset, so loading a further page does not
    // rebuild what is on screen.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { relayout(); });
}

void TemplateCardGrid::dropCards()
{
    qDeleteAll(m_cards);
    m_cards.clear();
}

void TemplateCardGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width moves every card.
    dropCards();
    relayout();
}

void TemplateCardGrid::scrollContentsBy(int, int) { relayout(); }

void TemplateCardGrid::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // relayout fetches no page while the grid is hidden, so becoming visible has to run it again.
    relayout();
}

void TemplateCardGrid::relayout()
{
    const int count = m_model->rowCount();
    m_empty->setVisible(count == 0);
    if (count == 0) {
        m_empty->setGeometry(rect());
        verticalScrollBar()->setRange(0, 0);
    }
    // The scroll bar's room is kept free always, so a growing list never reflows the grid.
    const double width = qMax(0, viewport()->width() - verticalScrollBar()->sizeHint().width());
    const int viewH = viewport()->height();
    const int contentH = int(std::ceil(m_layout.contentHeight(count, width)));
    verticalScrollBar()->setPageStep(viewH);
    verticalScrollBar()->setSingleStep(qMax(1, viewH / 10));
    verticalScrollBar()->setRange(0, qMax(0, contentH - viewH));
    // Read after setRange, which can clamp the value when the content has shrunk.
    const int top = verticalScrollBar()->value();

    const int columns = qMax(1, m_layout.columnsFor(width));
    const double rowH = m_layout.cellSize(width).height() + m_layout.mainAxisSpacing;
    // One spare row is kept on either side. With 4 columns, rowH 200, top 500 and viewH 600, rows
    // 1 to 6 are kept, so first is 4 and last is 28 at most.
    const int firstRow = qMax(0, int(top / rowH) - 1);
    const int lastRow = int((top + viewH) / rowH) + 1;
    const int first = qMin(count, firstRow * columns);
    const int last = qMin(count, (lastRow + 1) * columns);

    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (it.key() < first || it.key() >= last) {
            delete it.value();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    for (int row = first; row < last; ++row) {
        // operator[] inserts a null entry for a missing index, which the check below then fills.
        QWidget*& card = m_cards[row];
        if (!card) {
            card = m_makeCard(m_model->labelAt(row), viewport());
            card->show();
        }
        card->setGeometry(m_layout.cellRect(row, width).translated(0, -top).toRect());
    }
    // Less than a screen left below: the next page, when the list has one.
    if (isVisible() && contentH - (top + viewH) < viewH && m_model->canFetchMore({}))
        m_model->fetchMore({});
}
