#pragma once
// A scrolling grid of cards placed by a TemplateGridLayout; tells its owner when the user has
// scrolled near the end, so a paged list can fetch its next page.
#include "pages/home/widget/template_grid_layout.h"

#include <QList>
#include <QScrollArea>

#include <functional>

class TemplateGridView : public QScrollArea {
    Q_OBJECT
public:
    explicit TemplateGridView(TemplateGridLayout layout, QWidget* parent = nullptr);

    // Takes the cards over, replacing the shown ones.
    void setCells(const QList<QWidget*>& cells);
    void appendCells(const QList<QWidget*>& cells);
    const QList<QWidget*>& cells() const { return m_cells; }
    // Called (again after each change) while less than one view height is left below.
    std::function<void()> onNearEnd;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    void checkNearEnd();

    TemplateGridLayout m_layout;
    QWidget* m_content = nullptr;
    QList<QWidget*> m_cells;
};

// Shows cards in list (a widget with a layout): a new grid of the common card form, or the empty
// box when there are none. The grid or box shown before goes later, since one of its cards may
// be the one whose click led here.
void showTemplateCards(QWidget* list, TemplateGridView*& grid, QWidget*& empty, const QList<QWidget*>& cards);
