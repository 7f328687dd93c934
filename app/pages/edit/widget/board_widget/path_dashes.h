#pragma once
// Dashes along an outline: pieces of a path measured along its length, for the dashed circles,
// rectangles and lines of shape and line elements.
#include <QList>
#include <QPainterPath>

class QPainter;

namespace PathDashes {

// More dashes than this along one outline are drawn as one solid stroke.
inline constexpr double kMaxDashes = 20000;

// Whether dashes of `dash` repeating every `period` can be drawn along `length`: both lengths
// above 0 and not so short that the outline would need more than kMaxDashes of them. A stored
// label can carry a dash of 0 or less, which would never finish; such outlines are drawn solid.
bool canDash(double length, double dash, double period);

// The length of the path's outline (curves flattened).
double outlineLength(const QPainterPath& path);

// The pieces [d, d + dash] for d = 0, period, 2·period, … while d < the outline's length, each
// cut at the outline's end.
QList<QPainterPath> dashPieces(const QPainterPath& path, double dash, double period);

// What an outline is stroked as: the outline whole, or its dashes of `dash` with gaps of the
// same length; the outline itself when filled, solid, or when no dash fits.
QList<QPainterPath> outlineStrokes(const QPainterPath& outline, bool filled, bool dashed, double dash);

// In opaque black, antialiased: fills `shape` when filled, else strokes each of `strokes`
// `strokeWidth` wide with flat ends, so that a drawn dash is exactly as long as measured.
void paintOutline(QPainter& painter, bool filled, const QPainterPath& shape, const QList<QPainterPath>& strokes,
                  double strokeWidth);

} // namespace PathDashes
