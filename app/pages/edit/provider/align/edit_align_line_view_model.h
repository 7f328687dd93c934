#pragma once
// The alignment guides of one open label: while the selected elements are dragged, the group
// is pulled onto a nearby edge or centre of another element or of the label, held there until
// the pointer has moved on by more than the threshold, and the guides through the matched lines
// are published for the canvas to draw.
#include "pages/edit/provider/align/adsor_modle.h"
#include "pages/edit/provider/align/align_line_model.h"
#include "pages/edit/provider/align/align_target_index.h"
#include "shared/state/family.h"
#include "shared/state/qt_hash.h"

#include <QPointF>

// Every change publishes a new list; the records themselves are shared and changed in place.
struct AlignLineList {
    QList<std::shared_ptr<AlignLineModel>> lines;
};

class EditAlignLineViewModel : public state::Holder<AlignLineList> {
public:
    using Views = QList<std::shared_ptr<EditRibbonBaseWidget>>;

    // Half of 203 / 25.4 canvas units, about 0.5 mm.
    static constexpr double kAdsorbDistance = 3.9960629921259843;
    // How far a guide runs to each side of its line; the painter clips it to the board.
    static constexpr double kGuideReach = 100000;

    explicit EditAlignLineViewModel(QString templateUUID);

    // One drag step: `dragged` have just been moved by `delta`; their frame snapshots still hold
    // the frames before it.
    void checkAlign(const Views& all, const Views& dragged, const QRectF& labelRect, const QPointF& delta);
    void openAlign(bool open);
    // Ends a drag: no snap, no held movement, no guides.
    void clean();

    std::shared_ptr<AlignLineModel> getAlignLineModel(qint64 tag);
    std::shared_ptr<AlignLineModel> addAlignLineModel(qint64 tag);
    void updateAdsorbModel(qint64 tag, const QRectF& rect, std::optional<AdsorbHorizontalType> adsorbH = std::nullopt,
                           std::optional<AdsorbVerticalType> adsorbV = std::nullopt);
    void adsorbH2();
    void adsorbV2();
    void resetAdsorbH() { adsorbModelH = {}; }
    void resetAdsorbV() { adsorbModelV = {}; }

    // The union of the views' frame snapshots.
    static QRectF getRibbonsRect(const Views& views);
    // The union of the views' frames as their holders have them now.
    static QRectF currentRect(const Views& views);

    const QString templateUUID;
    qint64 labelTag = -2;
    // How far the pointer has run ahead of the held group, per axis.
    double snapDragX = 0;
    double snapDragY = 0;
    double adsorbDistance = kAdsorbDistance;
    bool centreAllowedH = false;
    bool centreAllowedV = false;
    AdsorModle adsorbModelH;
    AdsorModle adsorbModelV;
    bool isOpen = true;
    Views dragRibbons;

protected:
    AlignLineList build() override;

private:
    // The other elements of the drag, taken once per drag (they do not move while it lasts).
    const AlignTargetIndex& targetsFor(const Views& all, const Views& dragged);
    void publishLines(QList<std::shared_ptr<AlignLineModel>> lines);

    AlignTargetIndex m_index;
    bool m_indexValid = false;
    const void* m_indexAll = nullptr;
    const void* m_indexDragged = nullptr;
    qsizetype m_indexAllSize = 0;
    qsizetype m_indexDraggedSize = 0;
    // A record changed in place since the list was last published.
    bool m_changedInPlace = false;
};

using EditAlignLineViewModelFamily = state::Family<QString, EditAlignLineViewModel, state::QtHash<QString>>;
// Keyed by the label's localUUID; goes when nobody watches it.
EditAlignLineViewModelFamily& editAlignLineViewModelProvider();
