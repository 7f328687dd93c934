/*
 * Starts a board's zoom at the fit zoom of its key.
 */
#include "pages/edit/provider/editor_board_zoom.h"

#include <QHash>

size_t EditorBoardZoomKeyHash::operator()(const EditorBoardZoomKey& key) const
{
    return qHash(key.uuid) ^ (qHash(key.fitZoom) * 31);
}

double EditorBoardZoom::build()
{
    // The zoom range follows from this: a fit of 0.5 allows 0.4 to 3, a fit of 2 allows 1.6 to 6.
    baseZoom = m_key.fitZoom;
    return baseZoom;
}

EditorBoardZoomFamily& editorBoardZoomProvider()
{
    static EditorBoardZoomFamily family([](const EditorBoardZoomKey& key) { return std::make_shared<EditorBoardZoom>(key); },
                                        state::Lifetime::KeepAlive);
    return family;
}
