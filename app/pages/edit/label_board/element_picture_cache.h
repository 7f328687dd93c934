#pragma once
// Keeps each element's drawn picture at the board's current pixel scale, so that a repaint
// after the view only moved copies pictures instead of drawing every element again. A picture
// is drawn again when the element's revision, its size or the scale changes. The pictures kept
// together stay within a budget of pixels: past it, an element is drawn directly, so that a
// label of ten thousand elements does not hold a picture of each.
#include "pages/edit/label_board/label_board_element.h"

#include <QHash>
#include <QImage>

class ElementPictureCache {
public:
    // 48 million pixels, 192 MiB.
    static constexpr qint64 kDefaultBudgetPixels = 48LL * 1024 * 1024;
    explicit ElementPictureCache(qint64 budgetPixels = kDefaultBudgetPixels)
        : m_budget(budgetPixels)
    {
    }

    // The picture of `element`'s unturned content at `scale` device pixels per board pixel; a
    // null picture when it is not kept (too large, or the budget is spent): draw it directly.
    const QImage& picture(const LabelBoardElement& element, double scale);
    // Drops the pictures of elements not asked for since the last call.
    void dropUnused();
    int size() const { return int(m_entries.size()); }
    int drawCount() const { return m_draws; }
    qint64 keptPixels() const { return m_kept; }

private:
    struct Entry {
        quint64 revision = 0;
        QSizeF size;
        double scale = 0;
        QImage image;
        quint64 askedIn = 0; // the round of dropUnused it was last asked for in
    };
    void forget(Entry& entry);

    QHash<int, Entry> m_entries;
    qint64 m_budget;
    qint64 m_kept = 0; // pixels of all kept pictures
    quint64 m_round = 1;
    int m_draws = 0;
};
