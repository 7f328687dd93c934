// The selection operations of the element list.
#include "pages/edit/provider/edit_all_ribbon.h"

#include "common/extension/rect_extension.h"

namespace {

QList<RibbonTag> tagsOf(const EditRibbonViews& views)
{
    QList<RibbonTag> tags;
    for (const auto& view : views)
        tags.append({view->tag(), view->typeEnum(), view->ribbonUUID});
    return tags;
}

} // namespace

// With both flags the views leave the selection; with addMore alone they join it; otherwise they
// replace it, whatever deleteSelect says. From a selection of A and B, passing B with both flags
// leaves A, passing C with addMore gives A, B, C, and passing C alone gives C.
void EditAllRibbon::updateTapRibbonUI(const EditRibbonViews& views, bool addMore, bool deleteSelect)
{
    auto selection = editTapRibbonViewModelProvider().read(localUUID);
    if (addMore && deleteSelect) {
        deleteSelectRibbonToData(views);
        selection->deleteTag(tagsOf(views));
        return;
    }
    // Built before the clear below, because adding needs the old selection.
    const EditRibbonViews chosen = addMore ? selectRibbonData + views : views;
    selectRibbonData.clear();
    selection->cancelTap();
    selectRibbonData = chosen;
    selection->tapRibbons(tagsOf(chosen));
    for (const auto& view : chosen)
        view->tapSelf();
}

void EditAllRibbon::addSelectRibbonToData(const EditRibbonViews& views)
{
    selectRibbonData.append(views);
}

void EditAllRibbon::deleteSelectRibbonToData(const EditRibbonViews& views)
{
    // removeAll drops every copy of a view, so one that was appended twice is gone as well.
    for (const auto& gone : views)
        selectRibbonData.removeAll(gone);
}

void EditAllRibbon::checkRibbonInRect(const QRectF& rect)
{
    EditRibbonViews inside;
    for (const auto& view : state().views) {
        if (RectEX::containsRect(rect, EditRibbonLocationModelRect::getRect(view->refreshLocaltionState())))
            inside.append(view);
    }
    // Replaces the selection even when nothing was found, so an empty rectangle deselects.
    updateTapRibbonUI(inside);
}

// All or nothing: the locks are checked before the first frame changes, so a single locked element
// refuses the move with nothing shifted. An empty selection returns true.
bool EditAllRibbon::mulitSelectMove(const QPointF& delta)
{
    const EditRibbonViews selected = selectRibbonData;
    for (const auto& view : selected) {
        if (view->refreshLocaltionState().isLock)
            return false;
    }
    for (const auto& view : selected) {
        EditRibbonLocationModel frame = view->refreshLocaltionState();
        frame.x += delta.x();
        frame.y += delta.y();
        view->localtionViewModel()->setState(frame);
    }
    // Runs after the whole group has moved, so it sees the final frames.
    if (checkAlign)
        checkAlign(state().views, selected, getLabelBgRect(), delta);
    return true;
}

// doubleTapTags takes precedence, and editTags counts only when it is empty; neither branch ends
// editing on other elements. Two empty lists end it on every built element and give the canvas its
// focus back.
void EditAllRibbon::doubleTapState2(const QList<int>& editTags, const QList<int>& doubleTapTags)
{
    const EditRibbonViews& views = state().views;
    auto setEditing = [](EditRibbonBaseWidget& view, bool editing) {
        if (!view.isBuilt)
            return;
        view.doubleTapRibbonViewModelProvider->updateDoubleInput(editing);
        view.ribbonCombinedProvider->updateDoubleInput(editing);
    };
    if (!doubleTapTags.isEmpty()) {
        bool found = false;
        for (const auto& view : views) {
            const int tag = view->getRibbonModelRef()->tag;
            // An element bound to Excel doesn't enter editing this way, and if no other tag
            // matches, the canvas keeps its focus.
            if (!doubleTapTags.contains(tag) || (ribbonHasBindExcel && ribbonHasBindExcel(tag)))
                continue;
            found = true;
            setEditing(*view, true);
        }
        if (found && canvasFocus)
            canvasFocus(false);
    } else if (!editTags.isEmpty()) {
        for (const auto& view : views) {
            if (editTags.contains(view->tag()))
                setEditing(*view, true);
        }
    } else {
        for (const auto& view : views)
            setEditing(*view, false);
        if (canvasFocus)
            canvasFocus(true);
    }
}

void EditAllRibbon::clearSelection()
{
    // Two empty lists select the branch that ends editing.
    doubleTapState2({}, {});
    editTapRibbonViewModelProvider().read(localUUID)->cancelTap();
    cleanSelectRibbonData();
}
