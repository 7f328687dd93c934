#pragma once
// The card grid of a label list over its item model: only the cards of the rows in view (and a
// row either side) exist, made as the user scrolls; near the end it asks the model for more.
// An empty list shows the empty placeholder instead.
#include "pages/home/widget/template_grid_layout.h"
#include "pages/template_widget/provider/template_list_model.h"

#include <QAbstractScrollArea>
#include <QMap>

#include <functional>

class TemplateCardGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    using MakeCard = std::function<QWidget*(const TemplateModel& label, QWidget* parent)>;

    TemplateCardGrid(TemplateListModel* model, MakeCard makeCard, QWidget* parent = nullptr);

    TemplateListModel* model() const { return m_model; }
    // The cards that exist now, by row.
    const QMap<int, QWidget*>& cards() const { return m_cards; }
    QWidget* emptyBox() const { return m_empty; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;

private:
    void dropCards();
    void relayout();

    TemplateListModel* m_model;
    MakeCard m_makeCard;
    TemplateGridLayout m_layout;
    QMap<int, QWidget*> m_cards;
    QWidget* m_empty = nullptr;
};
