#pragma once
// Draws a two-dimensional code element into its unturned box: a QR, Data Matrix or Aztec symbol
// fitted square to the box, or the kept PDF417 picture at its own size. Content that cannot be drawn shows the error mark and nothing readable.
#include "pages/edit/models/ribbon_enum.h"

#include <QImage>
#include <QSizeF>
#include <QString>

class QPainter;

class QrRenderer {
public:
    struct Input {
        QrcodeEncodingType symbology = QrcodeEncodingType::qrcode;
        QString content;
        // PDF417 only: the picture the element's view model keeps, and why it is blank if it is.
        QImage pdf417;
        QString pdf417Error;
    };

    // Why the content cannot be drawn in `box`; empty when it can.
    static QString error(const Input& input, const QSizeF& box);
    // Draws into (0, 0, box) and gives the same answer as error().
    static QString paint(QPainter& painter, const Input& input, const QSizeF& box);
};
