#pragma once
// Draws a two-dimensional code element into its unturned box: a QR, PDF417, Data Matrix or Aztec
// symbol with square modules of whole device dots, centred. Content that cannot be drawn, or a
// box too small for one dot per module, shows the error mark and nothing readable.
#include "pages/edit/models/ribbon_enum.h"

#include <QSizeF>
#include <QString>

class QPainter;

class QrRenderer {
public:
    struct Input {
        QrcodeEncodingType symbology = QrcodeEncodingType::qrcode;
        QString content;
        // PDF417 only: why the element's view model could not make its picture (beyond the size
        // rule's rows, or refused by the generator).
        QString pdf417Error;
        // Printer dots per board unit the code must fit at: 1 on the board, finer for a print.
        double dotsPerUnit = 1;
    };

    // Why the content cannot be drawn in `box`; empty when it can.
    static QString error(const Input& input, const QSizeF& box);
    // Draws into (0, 0, box) and gives the same answer as error().
    static QString paint(QPainter& painter, const Input& input, const QSizeF& box);
};
