#include "pages/edit/widget/ribbon/code/qr_renderer.h"

#include "pages/edit/provider/ribbon/code/code_picture.h"
#include "pages/edit/widget/ribbon/code/code_error_mark.h"

#include <QPainter>

#include <cmath>

namespace {

struct Placed {
    QImage image;
    QPointF topLeft;
    QString error;
};

Placed place(const QrRenderer::Input& input, const QSizeF& box)
{
    if (input.content.isEmpty())
        return {{}, {}, QStringLiteral("the content is empty")};
    switch (input.symbology) {
    case QrcodeEncodingType::pdf417:
        if (!input.pdf417Error.isEmpty())
            return {{}, {}, input.pdf417Error};
        if (input.pdf417.isNull())
            return {{}, {}, QStringLiteral("no PDF417 picture was made")};
        return {input.pdf417, {}, {}};
    case QrcodeEncodingType::qrcode:
    case QrcodeEncodingType::matriz:
    case QrcodeEncodingType::aztec:
        break;
    }
    // Square symbols keep square modules: fitted to the shorter side, centred.
    const int side = int(std::floor(std::min(box.width(), box.height())));
    CodePicture::Picture picture = CodePicture::qrcode(input.symbology, input.content, QSize(side, side));
    return {picture.image, QPointF((box.width() - side) / 2, (box.height() - side) / 2), picture.error};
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
    painter.drawImage(placed.topLeft, placed.image);
    return {};
}
