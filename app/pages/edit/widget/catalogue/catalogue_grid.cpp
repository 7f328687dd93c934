/*
 * Shows a paged model as a grid of square cells, or one of three other pages in its place. Changes
 * in the model lead to updateShown(), which picks the page from the model's state and the
 * switching flag. Scrolling near the end asks the model for more rows. While painting, the
 * delegate calls picture(), which returns what is loaded or starts a load that repaints the view
 * when it finishes. Resizing recomputes the cell side, which the delegate and the tap test both
 * use.
 */
#include "pages/edit/widget/catalogue/catalogue_grid.h"

#include "manager/screen/screen_manage.h"
#include "pages/edit/widget/catalogue/catalogue_cell_delegate.h"
#include "widget/app_button.h"
#include "widget/network_image.h"
#include "widget/views/null_box_widget.h"

#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

CatalogueGrid::CatalogueGrid(PagingListModel* model, CatalogueGridArgs args, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_args(std::move(args))
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_view = new QListView(this);
    m_view->setViewMode(QListView::IconMode);
    m_view->setFlow(QListView::LeftToRight);
    m_view->setWrapping(true);
    m_view->setResizeMode(QListView::Adjust);
    m_view->setMovement(QListView::Static);
    m_view->setUniformItemSizes(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // The delegate gets the address of the member, not of the constructor's parameter, which has
    // been moved from and ends with the constructor.
    m_view->setItemDelegate(new CatalogueCellDelegate(this, &m_args));
    m_view->setModel(model);
    // Mouse events of an item view arrive at its viewport, so the filter goes there and not on the
    // view.
    m_view->viewport()->installEventFilter(this);
    m_stack->addWidget(m_view);

    m_loading = loadingBoxWidget();
    m_stack->addWidget(m_loading);
    NullBoxArgs empty;
    empty.title = m_args.emptyText;
    m_empty = nullBoxWidget(empty);
    m_stack->addWidget(m_empty);
    m_error = new QWidget;
    auto* errorColumn = new QVBoxLayout(m_error);
    errorColumn->addStretch();
    errorColumn->addWidget(
        appButton({.title = QStringLiteral("TheOperationFailed,pleaseTryAgain"),
                   .onTap = [this] { m_model->retryLastFailedRequest(); }, .width = uiRatio(300), .height = uiRatio(40)}),
        0, Qt::AlignCenter);
    errorColumn->addStretch();
    m_stack->addWidget(m_error);

    connect(model, &PagingListModel::statusChanged, this, &CatalogueGrid::updateShown);
    connect(model, &QAbstractItemModel::modelReset, this, &CatalogueGrid::updateShown);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CatalogueGrid::updateShown);
    // Near the end of the list the next page is asked for.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Asks one cell's extent before the end, so the next rows can arrive before the user gets
        // there. canFetchMore() is asked first because this runs at every scroll step.
        if (value >= m_view->verticalScrollBar()->maximum() - int(uiRatio(m_args.maxCellExtent)) && m_model->canFetchMore({}))
            m_model->fetchMore({});
    });
    // Done after the connections above, so that a status change during the first fetch already
    // reaches updateShown().
    if (model->rowCount() == 0 && model->canFetchMore({}))
        model->fetchMore({});
    updateShown();
}

void CatalogueGrid::setSwitching(bool switching)
{
    m_switching = switching;
    updateShown();
}

void CatalogueGrid::updateShown()
{
    Shown next = Shown::grid;
    // The order decides: a category change or first load hides even existing rows, while an error
    // takes over the grid only when there are no rows to keep showing.
    if (m_switching || m_model->firstPageLoading())
        next = Shown::loading;
    else if (m_model->hasError() && m_model->rowCount() == 0)
        next = Shown::error;
    else if (m_model->rowCount() == 0 && !m_model->nextPageKey())
        next = Shown::empty;
    else if (m_model->rowCount() == 0)
        next = Shown::loading;
    m_shown = next;
    // Indexed by the value of Shown, so the order must match the enum: grid, loading, empty,
    // error.
    QWidget* pages[] = {m_view, m_loading, m_empty, m_error};
    m_stack->setCurrentWidget(pages[int(next)]);
}

void CatalogueGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutCells();
}

void CatalogueGrid::layoutCells()
{
    const double spacing = uiRatio(m_args.spacing);
    const double usable = std::max(1, m_view->viewport()->width() - 1);
    // Rounded up, so a partly fitting column makes the cells smaller instead of wider. If uiRatio
    // leaves values unchanged, 500 usable pixels over 120 + 10 is 3.85, giving 4 columns, and (500
    // - 30) / 4 gives a side of 117.
    m_columns = std::max(1, int(std::ceil(usable / (uiRatio(m_args.maxCellExtent) + spacing))));
    const int side = std::max(1, int(std::floor((usable - spacing * (m_columns - 1)) / m_columns)));
    // The unchecked cast relies on the delegate installed by the constructor; view() hands the
    // list out, and another kind of delegate must not be set on it.
    auto* delegate = static_cast<CatalogueCellDelegate*>(m_view->itemDelegate());
    delegate->cellSide = side;
    m_view->setSpacing(0);
    m_view->setGridSize(QSize(side + int(spacing), side + int(spacing)));
    m_view->doItemsLayout();
}

QRect CatalogueGrid::cellRect(int row) const
{
    // In viewport coordinates, so it moves with scrolling and can be compared directly with the
    // mouse position in eventFilter().
    return m_view->visualRect(m_model->index(row, 0));
}

QPixmap CatalogueGrid::picture(const QString& image)
{
    // A null result here means "not a web address", and the delegate then tries the name as an
    // asset or a local file.
    if (!image.startsWith(QLatin1String("http")))
        return {};
    if (auto it = m_pictures.find(image); it != m_pictures.end())
        return *it;
    if (const QPixmap cached = NetworkImageLoader::cached(image); !cached.isNull())
        return cached;
    // Paints repeat while a picture loads, so the loader is recorded per address to start it only
    // once. The entry is never removed, so an address that failed is not requested again by this
    // grid.
    if (!m_loaders.contains(image)) {
        auto* loader = new NetworkImageLoader(this);
        m_loaders.insert(image, loader);
        // The callback uses this grid; the loader is created as its child, which ties the loader's
        // lifetime to the grid's.
        loader->load(image, [this, image](const QPixmap& pixmap) {
            m_pictures.insert(image, pixmap);
            m_view->viewport()->update();
        });
    }
    return {};
}

void CatalogueGrid::refreshCells()
{
    m_view->viewport()->update();
}

bool CatalogueGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A tap is reported when the left button is released. The event is then passed on to the base
    // class and not consumed, so the list still handles it.
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QModelIndex index = m_view->indexAt(mouse->position().toPoint());
            if (index.isValid()) {
                const QRect cell = cellRect(index.row());
                const QPoint inCell = mouse->position().toPoint() - cell.topLeft();
                auto* delegate = static_cast<CatalogueCellDelegate*>(m_view->itemDelegate());
                // The grid step includes the spacing, so a point right of or below the white
                // square is not counted as a tap on the cell.
                if (inCell.x() < delegate->cellSide && inCell.y() < delegate->cellSide)
                    emit cellTapped(index.row(), inCell);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
