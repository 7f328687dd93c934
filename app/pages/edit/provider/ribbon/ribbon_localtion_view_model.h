#pragma once
// The frame holder of one element: where the element lies on the board (canvas dots, turned as
// drawn), its layer position, tag and lock; and the frame's document form in millimetres.
#include "pages/edit/models/base/edit_ribbon_location_model.h"
#include "shared/state/family.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>

class RibbonLocaltionViewModel : public state::Holder<EditRibbonLocationModel> {
public:
    explicit RibbonLocaltionViewModel(EditRibbonLocationModel key);

    const EditRibbonLocationModel& key() const { return m_key; }
    EditRibbonLocationModel getLastState() { return state(); }

    void updateSize(const QSizeF& size);
    void updateW(double width);
    void updateH(double height);
    void updateLeft(double x);
    void updateTop(double y);
    void updateDX(double dx);
    void updateDY(double dy);
    void updateRect(const QRectF& rect);
    void updateFreeDarg(bool isFreeDarg);
    void updateLock(bool isLock);
    void updatePosition(int position);
    // Stores `rotation` as given; with rectSwap the box also turns a quarter turn about its
    // centre (width and height exchanged), whatever the angle.
    void updateRotation(double rotation, bool rectSwap = true);

    // The frame as documents hold it: turned back at exactly 90 and 270 degrees, relative to the
    // label rectangle (the given one, else the getter's, else the board's origin), in millimetres.
    EditRibbonLocationModel oringalLocationModel(std::optional<QRectF> labelBgRect = std::nullopt);

    // Measured bounds of arc text; zero when none was measured. Changes notify nobody.
    QRectF arcTextRect;
    // Set by the table tool before it sizes the frame itself; the table view reads and clears it.
    bool skipTableResize = false;
    // The label's rectangle on the board, set by the element's location view.
    std::function<QRectF()> labelBgRectGetter;

protected:
    EditRibbonLocationModel build() override;

private:
    EditRibbonLocationModel m_key;
};

struct EditRibbonLocationModelHash {
    size_t operator()(const EditRibbonLocationModel& frame) const { return qHash(frame); }
};

using RibbonLocaltionViewModelFamily =
    state::Family<EditRibbonLocationModel, RibbonLocaltionViewModel, EditRibbonLocationModelHash>;
// Keyed by the element's first frame; a holder goes when nobody watches it.
RibbonLocaltionViewModelFamily& ribbonLocaltionViewModelProvider();
