#pragma once
// Codes drawn on the device's dot grid: every module a whole number of device dots (the largest
// that fits the box with the code's quiet zones), the symbol centred in the box. A label printer
// prints at 8 or 12 dots per millimetre; bars stretched to fractional widths become irregular
// runs of 1 and 2 dots that scanners misread. Whether a code fits is judged at board dots (one
// dot per board unit, 8 per millimetre), the coarsest printer resolution, unless a print asks
// for its printer's finer dots: a code that fits the board fits every printer.
#include "pages/edit/models/ribbon_enum.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace CodeGrid {

// The modules of one code: one row of bars for a barcode (drawn over the whole height), a grid
// for a two-dimensional code.
struct Symbol {
    int columns = 0;
    int rows = 0;
    std::vector<bool> modules;  // columns × rows, row by row
    int quiet = 0;              // modules kept clear on each side (barcodes: left and right)
    int minimumDots = 1;        // the fewest dots a module that still scans
    bool linear = false;
    QString name;               // for messages
    QString text;               // a barcode's characters as its bars hold them
    QString error;              // why the generator refused the content
    bool ok() const { return error.isEmpty(); }
    bool at(int x, int y) const { return modules[size_t(y) * size_t(columns) + size_t(x)]; }
};

// The bars of already filtered barcode data. Kept per content, so a redraw encodes nothing.
std::shared_ptr<const Symbol> linear(BarcodeEncodingType symbology, const QString& data);
// The module grid of a two-dimensional code's content.
std::shared_ptr<const Symbol> matrix(QrcodeEncodingType symbology, const QString& content);

// Whole dots per module for `symbol` in a box of `dots` device dots across and down; 0 when not
// even one fits.
int moduleDots(const Symbol& symbol, const QSizeF& dots);
// Why `symbol` cannot be drawn in `box` (board units) on a printer of `dotsPerUnit` dots per
// board unit; empty when it can. Boxes that are empty, not finite or beyond the drawing limits
// are refused too.
QString fitError(const Symbol& symbol, const QSizeF& box, double dotsPerUnit = 1);
// Why a code's box (board units) cannot be drawn at all, before anything is encoded.
QString boxError(const QSizeF& box);
// The smallest box, grown from `box`, that holds `symbol` at its fewest dots a module: wider
// (and for a two-dimensional code taller), or scaled as a whole with `keepAspect`. None when
// `box` already holds it, or when nothing can (content the code refuses, a box that is empty or
// beyond the drawing limits).
std::optional<QSizeF> fittingBox(const Symbol& symbol, const QSizeF& box, bool keepAspect = false);

// Draws `symbol` in opaque black into `box` (the painter's coordinates) on the painter's
// device dots. Where the device is coarser than one dot per module (a board zoomed out), the
// modules are drawn at their exact fractional size instead: a view, never a print.
void paint(QPainter& painter, const Symbol& symbol, const QRectF& box);

// A size in board units as whole dots, in range: negative and not-a-number give 0, anything
// beyond the drawing limits gives the limit (callers then refuse it as too large).
int clampedDots(double value);

} // namespace CodeGrid
