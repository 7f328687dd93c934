#pragma once
// Keeps each element's drawn picture at the board's current pixel scale, so that a repaint
// after the view only moved copies pictures instead of drawing every element again. A picture
// is drawn again when the element's revision, its size or the scale changes.
#include "pages/edit/label_board/label_board_element.h"

#include <QHash>
#include <QImage>

class ElementPictureCache {
public:
    // The picture of `element`'s unturned content at `scale` device pixels per board pixel.
    const QImage& picture(const LabelBoardElement& element, double scale);
    // Drops the pictures of elements not asked for since the last call.
    void dropUnused();
    int size() const { return int(m_entries.size()); }
    int drawCount() const { return m_draws; }

private:
    struct Entry {
        quint64 revision = 0;
        QSizeF size;
        double scale = 0;
        QImage image;
        quint64 askedIn = 0; // the round of dropUnused it was last asked for in
    };
    QHash<int, Entry> m_entries;
    quint64 m_round = 1;
    int m_draws = 0;
};
