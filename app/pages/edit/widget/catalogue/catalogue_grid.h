#pragma once
// The paged grid of catalogue pictures shared by the frame, resource and material panels and
// pickers: square white cells that show each item's picture, a border on the selected cell,
// and in place of the grid the loading box, the empty box or an error with a retry.
#include "shared/paging/paging_list_model.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QListView;
class QPainter;
class QStackedLayout;
class NetworkImageLoader;

struct CatalogueGridArgs {
    double maxCellExtent = 120;  // design pixels; the cells share the width
    double spacing = 10;
    QString emptyText = QStringLiteral("tips_nullTemplate");
    // The picture of a row: an address ("http…") or a local file.
    std::function<QString(int row)> imageOf;
    std::function<bool(int row)> isSelected;
    // Draws a cell of its own instead of a picture (the add-local cell); false: not this row.
    std::function<bool(int row, QPainter& painter, const QRect& cell)> paintCustom;
    // Draws over a picture cell (the material favourite star).
    std::function<void(int row, QPainter& painter, const QRect& cell)> paintOverlay;
};

class CatalogueGrid : public QWidget {
    Q_OBJECT
public:
    CatalogueGrid(PagingListModel* model, CatalogueGridArgs args, QWidget* parent = nullptr);

    QListView* view() const { return m_view; }
    // While a category change is under way the grid shows the loading box.
    void setSwitching(bool switching);
    enum class Shown { grid, loading, empty, error };
    Shown shown() const { return m_shown; }
    QRect cellRect(int row) const;
    int columns() const { return m_columns; }
    // The picture of an address when it has loaded; null while loading or when it failed.
    QPixmap picture(const QString& image);
    // Repaints the cells (selection, favourites).
    void refreshCells();

signals:
    // A press on a cell, with the point inside the cell.
    void cellTapped(int row, QPoint inCell);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateShown();
    void layoutCells();

    PagingListModel* m_model;
    CatalogueGridArgs m_args;
    QListView* m_view = nullptr;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_error = nullptr;
    Shown m_shown = Shown::loading;
    bool m_switching = false;
    int m_columns = 1;
    QHash<QString, NetworkImageLoader*> m_loaders;
    QHash<QString, QPixmap> m_pictures;
};
