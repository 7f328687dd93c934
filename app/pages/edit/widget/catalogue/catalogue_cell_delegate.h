#pragma once
// Paints one catalogue cell: a white rounded box with the picture 4 inside it, centred and
// scaled down to fit, the placeholder when it cannot be loaded, and the selection border.
#include <QStyledItemDelegate>

class CatalogueGrid;
struct CatalogueGridArgs;

class CatalogueCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CatalogueCellDelegate(CatalogueGrid* grid, const CatalogueGridArgs* args);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    int cellSide = 80;

private:
    CatalogueGrid* m_grid;
    const CatalogueGridArgs* m_args;
};
