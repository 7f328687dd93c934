#include "pages/edit/dialog/print_panel_dialog/print_media_margins.h"

#include "printer/print_page_format.h"

#include <QTransform>

namespace PrintMediaMargins {

QMarginsF onPicture(const QMarginsF& page, qint64 rotation)
{
    // The picture is turned clockwise onto the page: undo that turn edge by edge.
    switch (PrintPageFormat::turnDegrees(rotation).value_or(0)) {
    case 90: return QMarginsF(page.top(), page.right(), page.bottom(), page.left());
    case 180: return QMarginsF(page.right(), page.bottom(), page.left(), page.top());
    case 270: return QMarginsF(page.bottom(), page.left(), page.top(), page.right());
    default: return page;
    }
}

QMarginsF onLabel(const QMarginsF& picture, bool mirror)
{
    return mirror ? QMarginsF(picture.right(), picture.top(), picture.left(), picture.bottom()) : picture;
}

QList<int> crossing(const QList<EditRibbonLocationModel>& frames, const QSizeF& labelSize, const QMarginsF& margins)
{
    // Less than a hundredth of a dot in is no crossing: frames snapped to an edge land on it.
    constexpr double kSlack = 0.01;
    const QRectF label(QPointF(0, 0), labelSize);
    const QRectF printed = label.marginsRemoved(margins);
    QList<int> tags;
    for (const EditRibbonLocationModel& frame : frames) {
        const QRectF box(frame.x, frame.y, frame.width, frame.height);
        const QPointF centre = box.center();
        const QRectF around =
            QTransform().translate(centre.x(), centre.y()).rotate(frame.rotation).translate(-centre.x(), -centre.y()).mapRect(box);
        const QRectF onLabel = around.intersected(label);
        if (onLabel.isEmpty())
            continue;
        if (onLabel.left() < printed.left() - kSlack || onLabel.top() < printed.top() - kSlack
            || onLabel.right() > printed.right() + kSlack || onLabel.bottom() > printed.bottom() + kSlack)
            tags.append(frame.tag);
    }
    return tags;
}

} // namespace PrintMediaMargins
