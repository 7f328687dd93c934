#include "pages/edit/label_board/element_picture_cache.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace {

// A picture larger than this many pixels is not kept; the element is drawn directly.
constexpr qint64 kMaxPixels = 4096LL * 4096;

QSizeF unturned(const LabelBoardElement& element)
{
    const QRectF frame = element.frame();
    return quarterTurns(element.rotation()) % 2 ? frame.size().transposed() : frame.size();
}

// A transparent picture of `pixels`. Memory fresh from the system comes zeroed, and calloc leaves
// it so, where a fill wrote every page of each of a large label's pictures once more.
QImage transparentPicture(QSize pixels)
{
    const qsizetype bytesPerLine = qsizetype(pixels.width()) * 4;
    void* bytes = std::calloc(size_t(bytesPerLine) * size_t(pixels.height()), 1);
    if (!bytes)
        return QImage();
    return QImage(static_cast<uchar*>(bytes), pixels.width(), pixels.height(), bytesPerLine,
                  QImage::Format_ARGB32_Premultiplied, [](void* kept) { std::free(kept); }, bytes);
}

} // namespace

const QImage& ElementPictureCache::picture(const LabelBoardElement& element, double scale)
{
    const QSizeF size = unturned(element);
    Entry& entry = m_entries[element.tag()];
    entry.askedIn = m_round;
    if (entry.revision == element.contentRevision() && entry.size == size && entry.scale == scale && !entry.image.isNull())
        return entry.image;
    entry.revision = element.contentRevision();
    entry.size = size;
    entry.scale = scale;
    forget(entry);
    // Worked out in doubles: a side past int's range (or NaN) is no picture, not a wrapped size.
    const double w = std::ceil(size.width() * scale);
    const double h = std::ceil(size.height() * scale);
    if (!(w >= 1 && h >= 1 && w * h <= double(kMaxPixels)) || m_kept + qint64(w * h) > m_budget)
        return entry.image;
    const QSize pixels{int(w), int(h)};
    entry.image = transparentPicture(pixels);
    if (entry.image.isNull())
        return entry.image;
    QPainter painter(&entry.image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.scale(scale, scale);
    element.paintContent(painter, size);
    ++m_draws;
    m_kept += qint64(pixels.width()) * pixels.height();
    return entry.image;
}

void ElementPictureCache::forget(Entry& entry)
{
    m_kept -= qint64(entry.image.width()) * entry.image.height();
    entry.image = QImage();
}

void ElementPictureCache::dropUnused()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->askedIn == m_round) {
            ++it;
        } else {
            forget(*it);
            it = m_entries.erase(it);
        }
    }
    ++m_round;
}
