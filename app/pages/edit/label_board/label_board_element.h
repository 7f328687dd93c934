#pragma once
// What the label board needs of one element to draw it: its tag, its frame on the board, a
// revision that changes whenever its picture must be drawn again, and the renderer that draws
// its content into its unturned box. The element views plug in here.
#include <QRectF>
#include <QSizeF>

class QPainter;

class LabelBoardElement {
public:
    virtual ~LabelBoardElement() = default;

    virtual int tag() const = 0;
    // Board pixels, turned as drawn (width and height exchanged at 90 and 270 degrees).
    virtual QRectF frame() const = 0;
    virtual double rotation() const = 0;
    // Changes with the element's content; together with its size it keys the kept picture.
    virtual quint64 contentRevision() const = 0;
    // Draws the content into (0, 0, size): the unturned box.
    virtual void paintContent(QPainter& painter, const QSizeF& size) const = 0;
};

// The quarter turns the board draws an element or label at: only 90, 180 and 270 degrees turn
// it, as only they exchange a frame's sides; any other angle (-90 and 450 too) draws it unturned.
int quarterTurns(double rotation);
