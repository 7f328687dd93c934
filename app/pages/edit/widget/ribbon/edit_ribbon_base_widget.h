#pragma once
// The canvas view of one element: it carries the element's wrapper and record and the holders
// of the element (its view model, frame, summary and in-place editing flag), gives the element's
// current wrapper, feeds the summary when tapped and restores recorded records on undo and redo.
// It draws nothing itself: the canvas builds the element's location view and renderer over it.
#include "pages/edit/models/base/edit_ribbon_base_model.h"
#include "pages/edit/models/ribbon/ribbon_model.h"
#include "pages/edit/provider/edit_double_tap_ribbon_view_model.h"
#include "pages/edit/provider/edit_tap_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/edit_ribbon_provider_interface.h"
#include "pages/edit/provider/ribbon/ribbon_combined_watch.h"
#include "pages/edit/provider/ribbon/ribbon_localtion_view_model.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class EditTemplateViewModel;

// What every view is made from.
struct EditRibbonViewArgs {
    EditRibbonBaseModel baseModel; // the wrapper; its ribbonUUID is the view's identity
    RibbonModel ribbonModel;       // the record decoded from it, carrying the same ribbonUUID
    bool isCopy = false;           // pasted or duplicated: starts 30 dots right of and below its source
    QRectF initLabelBgRect;        // the label rectangle the element is anchored to
    QString localUUID;             // the label's
    bool isHalfInch = false;       // frames only: the label's printer is a half-inch model
};

class EditRibbonBaseWidget {
public:
    virtual ~EditRibbonBaseWidget() = default;
    EditRibbonBaseWidget(const EditRibbonBaseWidget&) = delete;
    EditRibbonBaseWidget& operator=(const EditRibbonBaseWidget&) = delete;

    RibbonType typeEnum() const { return RibbonEnum::ribbonTypeFromValue(baseModel.type); }
    int tag() const { return localtionViewModel()->key().tag; }

    // The element's current wrapper with its current frame in millimetres. Unchanged elements give
    // the same shared wrapper each time, so snapshots share their texts.
    std::shared_ptr<const EditRibbonBaseModel> getRibbonModelRef();
    // The same for a caller that already holds the label rectangle the frame holder's getter
    // gives, so that a pass over many elements asks for it once.
    std::shared_ptr<const EditRibbonBaseModel> getRibbonModelRef(const QRectF& labelBgRect);
    EditRibbonBaseModel getRibbonModel() { return *getRibbonModelRef(); }

    // Called by the canvas on each build of the element: reads the document holder and marks the
    // view built; until then tapSelf and onDoubloTap do nothing. Kinds that keep their frame
    // fitted to their content start that from here.
    void build(EditTemplateViewModel* templateViewModel);
    // Hands the element's current record to its summary.
    void tapSelf();
    // Restores a recorded record (undo and redo); a record of another kind is ignored.
    virtual void updateContent(const RibbonModel& model);
    // Restores a recorded frame, given in dots relative to the label and unturned: place, size
    // and turn only; layer, tag, lock and free resizing stay.
    void updateLocation(const EditRibbonLocationModel& frame);
    void onDoubloTap(bool editing);
    // A click on the element while it is selected, at `point` relative to the element's box as
    // the board shows it (board units, the handle margin taken off); only tables use it.
    virtual void onTapSelf(const QPointF& point) { Q_UNUSED(point); }
    // The end of a move or a resize of the element by the pointer; only tables use it.
    virtual void onPanEndBlock() {}
    // An arc text's frame takes the place its arc bounds are laid out at; other elements, and an
    // arc text not measured yet, keep their frame.
    void updateCirculRect();

    // The frame holder and a snapshot of its state as last refreshed.
    RibbonLocaltionViewModel* localtionViewModel() const { return locationProvider.get(); }
    const EditRibbonLocationModel& refreshLocaltionState();

    const QString localUUID;
    const QString ribbonUUID;
    EditRibbonBaseModel baseModel;
    const bool isCopy;
    const bool isHalfInch;
    // The label rectangle the view was made against; moved when the element list re-anchors it.
    QRectF initLabelBgRect;
    QRectF locationLabelBgRect;
    bool isBuilt = false;
    EditTemplateViewModel* templateViewModel = nullptr;

    RibbonModel ribbonModel;
    std::shared_ptr<RibbonLocaltionViewModel> locationProvider;
    std::shared_ptr<EditRibbonProviderInterface> ribbonViewModel;
    std::shared_ptr<RibbonCombinedWatch> ribbonCombinedProvider;
    std::shared_ptr<EditDoubleTapRibbonViewModel> doubleTapRibbonViewModelProvider;
    std::shared_ptr<EditTapRibbonViewModel> tapRibbonProvider;
    EditRibbonLocationModel localtionState;

protected:
    explicit EditRibbonBaseWidget(EditRibbonViewArgs args);

    // After each build; the first build is told apart by the kind itself.
    virtual void onBuilt() {}

    // Makes the frame holder and the element holder; the table makes its holder first.
    virtual void initRibbonPorvider();
    virtual void initLocationProvider(const QRectF& labelBgRect);
    // The element's first frame in dots relative to the label (before the label offset).
    virtual EditRibbonLocationModel initialFrame() const;
    // The rectangle the wrapper is measured against; none: the frame holder's own.
    virtual std::optional<QRectF> wrapperAnchor() const;
    // The wrapper measured against `labelBgRect`, the label's rectangle or the anchor.
    virtual EditRibbonBaseModel makeWrapper(const QRectF& labelBgRect);
    // Whether a restored record also goes to the summary.
    virtual bool restoreUpdatesSummary() const { return true; }
    virtual bool acceptsRecord(const RibbonModel& model) const;

    void makeElementHolder();
    void watchHolders();

private:

    std::shared_ptr<const EditRibbonBaseModel> m_wrapper;
    QRectF m_wrapperRect;
    bool m_dirty = true;
    state::Subscription m_frameWatch;
    state::Subscription m_modelWatch;
    state::Subscription m_summaryWatch;
    // Keeps the editing holder for as long as the view: its family drops it with the view.
    state::Subscription m_editingWatch;
};
