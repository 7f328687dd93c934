/*
 * Paints a catalogue cell in layers: the white box, then either custom content or a picture with
 * its overlay, and last the selection border. What a row shows comes from the callbacks in the
 * grid's arguments, and web pictures come from the grid, which repaints its cells when one
 * arrives. The delegate keeps no state per row; the grid's layout sets cellSide.
 */
#include "pages/edit/widget/catalogue/catalogue_cell_delegate.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/widget/catalogue/catalogue_grid.h"
#include "widget/kit_icons.h"

#include <QPainter>
#include <QPainterPath>

// The arguments are held by pointer, not copied, so they must stay in place as long as cells are
// painted; the grid passes the address of its own member.
CatalogueCellDelegate::CatalogueCellDelegate(CatalogueGrid* grid, const CatalogueGridArgs* args)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
    , m_args(args)
{
}

QSize CatalogueCellDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {cellSide, cellSide};
}

void CatalogueCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const QRect cell = option.rect;
    const double radius = uiRatio(4);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(cell), radius, radius);
    painter->fillPath(box, Qt::white);
    // A callback that returns true replaces both the picture and the overlay, but the selection
    // border below is still drawn.
    const bool custom = m_args->paintCustom && m_args->paintCustom(row, *painter, cell);
    if (!custom) {
        const QString image = m_args->imageOf ? m_args->imageOf(row) : QString();
        QPixmap picture = m_grid->picture(image);
        const bool asset = image.startsWith(QLatin1String("assets/"));
        // The grid gives a null picture for anything but a web address, so a local file is read
        // here. If that fails too, the picture stays null and the placeholder is used.
        if (picture.isNull() && !asset && !image.startsWith(QLatin1String("http")))
            picture = QPixmap(image);
        const int inset = int(std::round(uiRatio(4)));
        const QRect room = cell.adjusted(inset, inset, -inset, -inset);
        if (picture.isNull()) {
            // Pictures of the program (the "all" category) and the null picture, at their own size.
            const QString name = asset && !kit::assetFile(image).isEmpty() ? image : QStringLiteral("assets/icons/null_image@2x.png");
            QSizeF size = kit::assetSize(name);
            // Pictures are only ever shrunk: 200 by 100 in a room of 72 by 72 becomes 72 by 36,
            // while a small one keeps its size.
            if (size.width() > room.width() || size.height() > room.height())
                size.scale(QSizeF(room.size()), Qt::KeepAspectRatio);
            QRectF target(QPointF(), size);
            target.moveCenter(QRectF(room).center());
            kit::paintAsset(*painter, target, name);
        } else {
            QSize size = picture.size();
            if (size.width() > room.width() || size.height() > room.height())
                size.scale(room.size(), Qt::KeepAspectRatio);
            QRect target(QPoint(), size);
            target.moveCenter(room.center());
            painter->drawPixmap(target, picture);
        }
        if (m_args->paintOverlay)
            m_args->paintOverlay(row, *painter, cell);
    }
    if (m_args->isSelected && m_args->isSelected(row)) {
        const double w = uiRatio(3);
        painter->setPen(QPen(QColor::fromRgba(kThemeColor), w));
        // Without this a brush left on the painter would fill the border's inside and hide the
        // picture.
        painter->setBrush(Qt::NoBrush);
        // The pen is centred on its path, so moving the path in by half the stroke keeps the
        // border within the cell.
        painter->drawRoundedRect(QRectF(cell).adjusted(w / 2, w / 2, -w / 2, -w / 2), radius, radius);
    }
    painter->restore();
}
