#include "printer/print_media.h"

#include <algorithm>

QMarginsF PrintMedia::unprintedOnPage(const QSizeF& pageMm) const
{
    if (paperMm.isEmpty())
        return marginsMm;
    // Unscaled on a larger paper the page sits in its middle, so its edges lie that far inside.
    const double across = std::max(0.0, (paperMm.width() - pageMm.width()) / 2);
    const double along = std::max(0.0, (paperMm.height() - pageMm.height()) / 2);
    return QMarginsF(std::max(0.0, marginsMm.left() - across), std::max(0.0, marginsMm.top() - along),
                     std::max(0.0, marginsMm.right() - across), std::max(0.0, marginsMm.bottom() - along));
}
