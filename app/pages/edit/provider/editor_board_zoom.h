#pragma once
// The zoom factor of one board and the range it may take around the zoom that fits the label.
#include "shared/state/family.h"

#include <QString>

struct EditorBoardZoomKey {
    QString uuid;
    double fitZoom = 1;

    bool operator==(const EditorBoardZoomKey&) const = default;
};

struct EditorBoardZoomKeyHash {
    size_t operator()(const EditorBoardZoomKey& key) const;
};

// Its owners set the zoom with setState; the holder never clamps.
class EditorBoardZoom : public state::Holder<double> {
public:
    explicit EditorBoardZoom(EditorBoardZoomKey key) : m_key(std::move(key)) {}

    const EditorBoardZoomKey& key() const { return m_key; }
    double minZoom() const { return baseZoom * 0.8; }
    double maxZoom() const { return baseZoom * 3 > 3 ? baseZoom * 3 : 3; }

    // The fit zoom; replaced by the editor board when the label's size or turn changes.
    double baseZoom = 1;

protected:
    double build() override;

private:
    EditorBoardZoomKey m_key;
};

using EditorBoardZoomFamily = state::Family<EditorBoardZoomKey, EditorBoardZoom, EditorBoardZoomKeyHash>;
// Kept until its tab closes or its creator removes it.
EditorBoardZoomFamily& editorBoardZoomProvider();
