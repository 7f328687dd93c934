/*
 * Ties one element's record, frame and summary holders together and packs them into a wrapper on
 * demand. The constructor only looks up the editing, summary and tap holders; the frame and
 * element holders come from initRibbonPorvider, which a derived constructor must call before the
 * view is used. A change of frame or record marks the wrapper stale, and the next
 * getRibbonModelRef makes a new one. Base restores write to the holders and leave the view's own
 * ribbonModel as it was made.
 */
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include "common/log/llog.h"
#include "env/env.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_template_view_model.h"
#include "pages/edit/provider/ribbon/edit_ribbon_providers.h"
#include "pages/edit/provider/ribbon/element_refit.h"

#include <cmath>

namespace {

// Stored values that are not finite or sizes below zero would reach every later computation.
void sanitize(EditRibbonLocationModel& frame)
{
    bool changed = false;
    for (double* v : {&frame.x, &frame.y, &frame.width, &frame.height, &frame.rotation}) {
        if (!std::isfinite(*v)) {
            *v = 0;
            changed = true;
        }
    }
    // Runs after the first pass because NaN is not less than zero and would slip through this
    // test.
    for (double* v : {&frame.width, &frame.height}) {
        if (*v < 0) {
            *v = 0;
            changed = true;
        }
    }
    if (changed)
        llog().w(QStringLiteral("element frame out of range, read as ") + frame.toString());
}

} // namespace

// Members are set in the order of their declaration: ribbonUUID is copied before args.baseModel is
// moved from, and ribbonModel is then stamped with it. Keep that order in the header. The
// remaining holders are not made here, because a virtual call from a base constructor does not
// reach the derived overrides.
EditRibbonBaseWidget::EditRibbonBaseWidget(EditRibbonViewArgs args)
    : localUUID(std::move(args.localUUID))
    , ribbonUUID(args.baseModel.ribbonUUID)
    , baseModel(std::move(args.baseModel))
    , isCopy(args.isCopy)
    , isHalfInch(args.isHalfInch)
    , initLabelBgRect(args.initLabelBgRect)
    , ribbonModel(withRibbonUUID(std::move(args.ribbonModel), ribbonUUID))
{
    doubleTapRibbonViewModelProvider = editDoubleTapRibbonViewModelProvider().read(ribbonUUID);
    m_editingWatch = doubleTapRibbonViewModelProvider->watch([](const bool&) {});
    ribbonCombinedProvider = ribbonCombinedWatchProvider().read({ribbonUUID, baseModel.type});
    tapRibbonProvider = editTapRibbonViewModelProvider().read(localUUID);
    // The loggers are silent in release builds; a label opens thousands of views.
    if (!isRelease)
        llog().d(QStringLiteral("init ribbon ") + RibbonEnum::toString(typeEnum()) + QStringLiteral("  UUID:") + ribbonUUID);
}

// The frame holder and the element holder must both exist before watchHolders subscribes to them.
void EditRibbonBaseWidget::initRibbonPorvider()
{
    initLocationProvider(initLabelBgRect);
    makeElementHolder();
    watchHolders();
}

void EditRibbonBaseWidget::makeElementHolder()
{
    ribbonViewModel = editRibbonProviders().read({ribbonModel, localUUID, ribbonUUID});
}

EditRibbonLocationModel EditRibbonBaseWidget::initialFrame() const
{
    return EditRibbonLocationModelMMPT::updateToLocalData(
        ribbonTransformTool().loadLocationDataFrom(ribbonModel, baseModel.position, baseModel.tag));
}

void EditRibbonBaseWidget::initLocationProvider(const QRectF& labelBgRect)
{
    EditRibbonLocationModel frame = initialFrame();
    sanitize(frame);
    // Shifted in label dots, before the label offset is added, so a source at (10, 20) gives a
    // copy at (40, 50).
    if (isCopy) {
        frame.x += 30;
        frame.y += 30;
    }
    locationLabelBgRect = labelBgRect;
    // The placed frame is itself the key the holder is looked up by, so sanitizing and the copy
    // shift have to be finished by now.
    const EditRibbonLocationModel key = EditRibbonLocationModelRect::updateWithLabelFrameAndRotate(frame, labelBgRect);
    locationProvider = ribbonLocaltionViewModelProvider().read(key);
    localtionState = locationProvider->getLastState();
}

void EditRibbonBaseWidget::watchHolders()
{
    // The subscriptions keep the element's holders alive as long as the view, and tell the view
    // when its wrapper must be written again.
    m_frameWatch = locationProvider->watch([this](const EditRibbonLocationModel&) { m_dirty = true; });
    m_modelWatch = ribbonViewModel->watchModel([this] { m_dirty = true; });
    // Does not mark the wrapper stale, as makeWrapper reads nothing from the summary.
    m_summaryWatch = ribbonCombinedProvider->watch([](const CombinedModel&) {});
}

const EditRibbonLocationModel& EditRibbonBaseWidget::refreshLocaltionState()
{
    localtionState = locationProvider->getLastState();
    return localtionState;
}

std::optional<QRectF> EditRibbonBaseWidget::wrapperAnchor() const
{
    // A preview stays measured against initLabelBgRect, whatever rectangle a caller passes.
    if (baseModel.isPreview)
        return initLabelBgRect;
    return std::nullopt;
}

EditRibbonBaseModel EditRibbonBaseWidget::makeWrapper(const QRectF& labelBgRect)
{
    // Position and tag come from the holder's current frame, not from the wrapper the view was
    // made from; only the type is carried over.
    const EditRibbonLocationModel frame = locationProvider->oringalLocationModel(labelBgRect);
    EditRibbonBaseModel wrapper;
    wrapper.data = ribbonViewModel->jsonModel(frame);
    wrapper.position = frame.position;
    wrapper.type = baseModel.type;
    wrapper.tag = frame.tag;
    wrapper.ribbonUUID = ribbonUUID;
    return wrapper;
}

std::shared_ptr<const EditRibbonBaseModel> EditRibbonBaseWidget::getRibbonModelRef()
{
    // With an anchor the argument is ignored, so an empty rectangle will do and the getter is not
    // called.
    if (wrapperAnchor())
        return getRibbonModelRef(QRectF());
    return getRibbonModelRef(locationProvider->labelBgRectGetter ? locationProvider->labelBgRectGetter() : QRectF());
}

std::shared_ptr<const EditRibbonBaseModel> EditRibbonBaseWidget::getRibbonModelRef(const QRectF& labelBgRect)
{
    const std::optional<QRectF> anchor = wrapperAnchor();
    const QRectF rect = anchor ? *anchor : labelBgRect;
    // The rectangle is compared as well as the flag: if the label moves from x 0 to x 10 the
    // wrapper is made again, though neither holder has changed. A stale wrapper is replaced and
    // not edited, so snapshots that share the old one keep their contents.
    if (m_wrapper && !m_dirty && rect == m_wrapperRect)
        return m_wrapper;
    m_wrapper = std::make_shared<const EditRibbonBaseModel>(makeWrapper(rect));
    m_wrapperRect = rect;
    // Cleared only after makeWrapper, so a notification raised while the wrapper is being made
    // does not leave it stale.
    m_dirty = false;
    return m_wrapper;
}

void EditRibbonBaseWidget::build(EditTemplateViewModel* document)
{
    templateViewModel = document;
    // Set before onBuilt, so an override can already use tapSelf and onDoubloTap.
    isBuilt = true;
    onBuilt();
}

void EditRibbonBaseWidget::tapSelf()
{
    if (!isBuilt)
        return;
    ribbonCombinedProvider->updateRibbonModel(ribbonViewModel->getLastState());
}

bool EditRibbonBaseWidget::acceptsRecord(const RibbonModel& model) const
{
    // Compares which alternative the variant holds, not the contents: any record of the kind the
    // view was made with passes.
    return model.index() == ribbonModel.index();
}

void EditRibbonBaseWidget::updateContent(const RibbonModel& model)
{
    if (!acceptsRecord(model))
        return;
    // The record may carry another ribbonUUID; the holders must get it under this view's own.
    const RibbonModel own = withRibbonUUID(model, ribbonUUID);
    ribbonViewModel->updateModel(own);
    if (restoreUpdatesSummary())
        ribbonCombinedProvider->updateRibbonModel(own);
}

void EditRibbonBaseWidget::updateLocation(const EditRibbonLocationModel& frame)
{
    EditRibbonLocationModel safe = frame;
    sanitize(safe);
    // Adds the label offset and applies the turn, using the rectangle stored by the last
    // initLocationProvider.
    const EditRibbonLocationModel f = EditRibbonLocationModelRect::updateWithLabelFrameAndRotate(safe, locationLabelBgRect);
    // Box and turn in one change: a text's frame binding refits on every change of the box, and
    // in between it would fit a box turned the new way by the old turn.
    locationProvider->update([&f](const EditRibbonLocationModel& now) {
        // The box is given by two corners: x 10 and width 30 put the right edge at 40. Starting
        // from the current state is what keeps the fields that are not restored.
        EditRibbonLocationModel next =
            EditRibbonLocationModelRect::copyWithRect(now, QRectF(QPointF(f.x, f.y), QPointF(f.x + f.width, f.y + f.height)));
        next.rotation = f.rotation;
        return next;
    });
}

void EditRibbonBaseWidget::onDoubloTap(bool editing)
{
    if (!isBuilt)
        return;
    // The flag lives in two holders, the editing one and the summary, and both must be told.
    doubleTapRibbonViewModelProvider->updateDoubleInput(editing);
    ribbonCombinedProvider->updateDoubleInput(editing);
}

void EditRibbonBaseWidget::updateCirculRect()
{
    // The location view frames arc text by the summary's direction, for all text kinds alike.
    // Any other element is laid out as its frame plus the handles' margin: taking that would only
    // grow the frame by the margin at each call.
    if (ribbonCombinedProvider->state().text_textDir != 2 || locationProvider->arcTextRect.isEmpty())
        return;
    ElementRefit::updateCirculRect(*locationProvider,
                                   ElementRefit::arcTextFrame(locationProvider->getLastState(), locationProvider->arcTextRect));
}
