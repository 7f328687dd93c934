/*
 * Turns an input and a box into either a drawn symbol or the reason there is none. Both public
 * functions go through the same placement step, so asking for the error and painting judge by the
 * same checks in the same order.
 */
#include "pages/edit/widget/ribbon/code/qr_renderer.h"

#include "l10n/localize.h"
#include "pages/edit/provider/ribbon/code/code_grid.h"
#include "pages/edit/widget/ribbon/code/code_error_mark.h"

#include <QPainter>

namespace {

struct Placed {
    std::shared_ptr<const CodeGrid::Symbol> symbol;
    QString error;
};

// The first failing check gives the reason: the box, then empty content, then the stored PDF417
// error, and only then is a symbol encoded. Those early returns leave the symbol null, so look at
// the error before using it.
Placed place(const QrRenderer::Input& input, const QSizeF& box)
{
    if (QString error = CodeGrid::boxError(box); !error.isEmpty())
        return {{}, error};
    if (input.content.isEmpty())
        return {{}, Localize().codeWhyContentEmpty()};
    if (input.symbology == QrcodeEncodingType::pdf417 && !input.pdf417Error.isEmpty())
        return {{}, input.pdf417Error};
    auto symbol = CodeGrid::matrix(input.symbology, input.content);
    QString error = CodeGrid::fitError(*symbol, box, input.dotsPerUnit);
    return {std::move(symbol), std::move(error)};
}

} // namespace

QString QrRenderer::error(const Input& input, const QSizeF& box)
{
    return place(input, box).error;
}

QString QrRenderer::paint(QPainter& painter, const Input& input, const QSizeF& box)
{
    const Placed placed = place(input, box);
    if (!placed.error.isEmpty()) {
        CodeErrorMark::paint(painter, box);
        return placed.error;
    }
    // Square modules, as large as the box allows on the device's dots, centred.
    CodeGrid::paint(painter, *placed.symbol, QRectF(QPointF(0, 0), box));
    return {};
}
