#pragma once
// Draws a barcode element into its unturned box: the bars of the filtered content and its
// human-readable line above or below, the characters the bars hold, in a font no wider than
// the box. Content that cannot be drawn shows the error mark and
// nothing readable.
#include "pages/edit/models/ribbon_enum.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

class BarcodeRenderer {
public:
    struct Input {
        BarcodeEncodingType symbology = BarcodeEncodingType::code128;
        QString content;     // as stored, unfiltered
        double fontSize = 0; // mm, the human-readable line
        int style = 2;       // 0 no text, 1 above, any other value below
        // Printer dots per board unit the code must fit at: 1 on the board, finer for a print.
        double dotsPerUnit = 1;
    };

    // Board dots of the human-readable font per millimetre of font size.
    static constexpr double kFontScale = 203 / 25.4 * 1.05;

    // Why the content cannot be drawn in `box`; empty when it can.
    static QString error(const Input& input, const QSizeF& box);
    // The human-readable line as drawn in (0, 0, box): its text and where it stands. An empty
    // text when none is drawn (no text position, or a code that cannot be drawn).
    struct Line {
        QString text;
        QRectF rect;
    };
    static Line line(const Input& input, const QSizeF& box);
    // Draws into (0, 0, box) and gives the same answer as error().
    static QString paint(QPainter& painter, const Input& input, const QSizeF& box);
};
