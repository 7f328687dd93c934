#pragma once
// The handle through which an element holder reads the box of its vertical text as the
// renderer laid it out last: the renderer reports the box, the holder reads it a frame later.
#include <QSizeF>

#include <optional>

class RibbonWrapKey {
public:
    // The renderer laid the vertical text out at this size.
    void report(const QSizeF& size) { m_size = size; }
    // The renderer no longer shows the text.
    void clear() { m_size.reset(); }
    // None while no vertical text carries the key.
    std::optional<QSizeF> laidOutSize() const { return m_size; }

private:
    std::optional<QSizeF> m_size;
};
