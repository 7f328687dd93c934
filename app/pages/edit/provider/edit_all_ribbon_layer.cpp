// Layer order, alignment and distribution of the element list. Locks are not consulted: a locked
// element is aligned and re-layered like the others.
#include "pages/edit/provider/edit_all_ribbon.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The views of the tags in list order (bottom first).
EditRibbonViews givenInListOrder(const EditRibbonViews& views, const QList<int>& tags)
{
    const QSet<int> wanted(tags.begin(), tags.end());
    EditRibbonViews given;
    for (const auto& view : views) {
        if (wanted.contains(view->tag()))
            given.append(view);
    }
    return given;
}

// The views of the tags in the given order; no tags, no views.
EditRibbonViews viewsOf(EditAllRibbon& list, const QList<int>& tags)
{
    return tags.isEmpty() ? EditRibbonViews{} : list.getAllRibbonWidget(tags);
}

// The views of the tags in layer order (bottom first), taken out of `working`.
EditRibbonViews takeInLayerOrder(EditAllRibbon& list, EditRibbonViews& working, const QList<int>& tags)
{
    EditRibbonViews given = viewsOf(list, tags);
    // Each frame read once, not at every comparison.
    for (const auto& view : given)
        view->refreshLocaltionState();
    std::stable_sort(given.begin(), given.end(), [](const auto& a, const auto& b) {
        return a->localtionState.position < b->localtionState.position;
    });
    for (const auto& view : given)
        working.removeAll(view);
    return given;
}

void setX(EditRibbonBaseWidget& view, double x)
{
    view.localtionViewModel()->updateLeft(x);
}

void setY(EditRibbonBaseWidget& view, double y)
{
    view.localtionViewModel()->updateTop(y);
}

} // namespace

void EditAllRibbon::publishLayers(EditRibbonViews views)
{
    for (int i = 0; i < views.size(); ++i) {
        if (views[i]->refreshLocaltionState().position != i)
            views[i]->localtionViewModel()->updatePosition(i);
    }
    publish(std::move(views));
    record();
}

void EditAllRibbon::moveLayerUp(const QList<int>& tags)
{
    EditRibbonViews working = state().views;
    const EditRibbonViews given = givenInListOrder(working, tags);
    // From the top-most down, so that a block of given views climbs together; the top one stays.
    for (auto it = given.rbegin(); it != given.rend(); ++it) {
        const qsizetype i = working.indexOf(*it);
        if (i < 0 || i == working.size() - 1)
            continue;
        working.swapItemsAt(i, i + 1);
    }
    publishLayers(std::move(working));
}

void EditAllRibbon::moveLayerDown(const QList<int>& tags)
{
    EditRibbonViews working = state().views;
    const EditRibbonViews given = givenInListOrder(working, tags);
    for (const auto& view : given) {
        const qsizetype i = working.indexOf(view);
        if (i <= 0)
            continue;
        working.swapItemsAt(i, i - 1);
    }
    publishLayers(std::move(working));
}

void EditAllRibbon::moveLayerTop(const QList<int>& tags)
{
    EditRibbonViews working = state().views;
    const EditRibbonViews given = takeInLayerOrder(*this, working, tags);
    publishLayers(working + given);
}

void EditAllRibbon::moveLayerBottom(const QList<int>& tags)
{
    EditRibbonViews working = state().views;
    const EditRibbonViews given = takeInLayerOrder(*this, working, tags);
    publishLayers(given + working);
}

namespace {

// The frames of the views as they stand, in the views' order.
QList<EditRibbonLocationModel> framesOf(const EditRibbonViews& views)
{
    QList<EditRibbonLocationModel> frames;
    frames.reserve(views.size());
    for (const auto& view : views)
        frames.append(view->refreshLocaltionState());
    return frames;
}

} // namespace

// Each alignment: one target value from the frames as they stand, applied to every view, one step.
void EditAllRibbon::moveToLeft(const QList<int>& tags)
{
    const EditRibbonViews views = viewsOf(*this, tags);
    if (views.isEmpty()) {
        // The user's action is still one step, even when nothing it names is left.
        record();
        return;
    }
    const QRectF l = getLabelBgRect();
    const QRectF p = getEffectivePrintingRect();
    double value = l.left() + p.left();
    if (tags.size() > 1) {
        double least = kInf;
        for (const auto& f : framesOf(views))
            least = std::min(least, f.x);
        value = std::min(least, l.left() + p.left() + l.width());
    }
    for (const auto& view : views)
        setX(*view, value);
    record();
}

void EditAllRibbon::moveToRight(const QList<int>& tags)
{
    const EditRibbonViews views = viewsOf(*this, tags);
    if (views.isEmpty()) {
        // The user's action is still one step, even when nothing it names is left.
        record();
        return;
    }
    const QRectF l = getLabelBgRect();
    const QRectF p = getEffectivePrintingRect();
    double value = l.right() - p.left();
    if (tags.size() > 1) {
        double greatest = -kInf;
        for (const auto& f : framesOf(views))
            greatest = std::max(greatest, f.x + f.width);
        value = std::max(greatest, 0.0);
    }
    for (const auto& view : views)
        setX(*view, value - view->refreshLocaltionState().width);
    record();
}

void EditAllRibbon::moveToTop(const QList<int>& tags)
{
    const EditRibbonViews views = viewsOf(*this, tags);
    if (views.isEmpty()) {
        // The user's action is still one step, even when nothing it names is left.
        record();
        return;
    }
    const QRectF l = getLabelBgRect();
    const QRectF p = getEffectivePrintingRect();
    double value = l.top() + p.top();
    if (tags.size() > 1) {
        value = kInf;
        for (const auto& f : framesOf(views))
            value = std::min(value, f.y);
    }
    for (const auto& view : views)
        setY(*view, value);
    record();
}

void EditAllRibbon::moveToBottom(const QList<int>& tags)
{
    const EditRibbonViews views = viewsOf(*this, tags);
    if (views.isEmpty()) {
        // The user's action is still one step, even when nothing it names is left.
        record();
        return;
    }
    const QRectF l = getLabelBgRect();
    const QRectF p = getEffectivePrintingRect();
    double value = l.bottom() - p.top();
    if (tags.size() > 1) {
        double greatest = -kInf;
        for (const auto& f : framesOf(views))
            greatest = std::max(greatest, f.y + f.height);
        value = std::max(greatest, 0.0);
    }
    for (const auto& view : views)
        setY(*view, value - view->refreshLocaltionState().height);
    record();
}

void EditAllRibbon::moveToHorizontalCenter(const QList<int>& tags)
{
    const EditRibbonViews views = viewsOf(*this, tags);
    if (views.isEmpty()) {
        // The user's action is still one step, even when nothing it names is left.
        record();
        return;
    }
    double value = getEditorBoardSzie().width() / 2;
    if (tags.size() > 1) {
        double least = kInf;
        double greatest = -kInf;
        for (const auto& f : framesOf(views)) {
            least = std::min(least, f.x);
            greatest = std::max(greatest, f.x + f.width);
        }
        value = (least + greatest) / 2;
    }
    for (const auto& view : views)
        setX(*view, value - view->refreshLocaltionState().width / 2);
    record();
}

void EditAllRibbon::moveToVerticalCenter(const QList<int>& tags)
{
    const EditRibbonViews views = viewsOf(*this, tags);
    if (views.isEmpty()) {
        // The user's action is still one step, even when nothing it names is left.
        record();
        return;
    }
    double value = getEditorBoardSzie().height() / 2;
    if (tags.size() > 1) {
        // Between the lowest top edge and the highest bottom edge.
        double lowestTop = -kInf;
        double highestBottom = kInf;
        for (const auto& f : framesOf(views)) {
            lowestTop = std::max(lowestTop, f.y);
            highestBottom = std::min(highestBottom, f.y + f.height);
        }
        value = (lowestTop + highestBottom) / 2;
    }
    for (const auto& view : views)
        setY(*view, value - view->refreshLocaltionState().height / 2);
    record();
}

void EditAllRibbon::horizontalDivideLayer(const QList<int>& tags)
{
    divideLayer(tags, false, true, false);
}

void EditAllRibbon::verticalDivideLayer(const QList<int>& tags, bool needRecord, bool needZeroSpaceVertical)
{
    divideLayer(tags, true, needRecord, needZeroSpaceVertical);
}

void EditAllRibbon::divideLayer(const QList<int>& tags, bool vertical, bool needRecord, bool needZeroSpace)
{
    EditRibbonViews views = viewsOf(*this, tags);
    // Nothing to spread with fewer than two elements.
    if (views.size() < 2)
        return;
    auto start = [vertical](const EditRibbonLocationModel& f) { return vertical ? f.y : f.x; };
    auto extent = [vertical](const EditRibbonLocationModel& f) { return vertical ? f.height : f.width; };
    auto place = [vertical](EditRibbonBaseWidget& view, double at) { vertical ? setY(view, at) : setX(view, at); };
    for (const auto& view : views)
        view->refreshLocaltionState();
    std::stable_sort(views.begin(), views.end(),
                     [&](const auto& a, const auto& b) { return start(a->localtionState) < start(b->localtionState); });
    const EditRibbonLocationModel first = views.first()->localtionState;
    const EditRibbonLocationModel last = views.last()->localtionState;
    const EditRibbonViews middle = views.size() > 2 ? views.mid(1, views.size() - 2) : views;
    const double freeSpan = start(last) - (start(first) + extent(first));
    double widths = 0;
    for (const auto& view : middle)
        widths += extent(view->localtionState);

    if (freeSpan > widths && !needZeroSpace) {
        // Two elements are both ends: there is nothing between them to space out.
        if (views.size() > 2) {
            // The gap is shared by as many spaces as elements were asked for.
            const double gap = (freeSpan - widths) / double(tags.size() - 1);
            double at = start(first) + extent(first) + gap;
            for (const auto& view : middle) {
                const double size = extent(view->localtionState);
                place(*view, at);
                at += size + gap;
            }
        }
    } else {
        double at = start(first) + extent(first);
        for (qsizetype i = 1; i < views.size(); ++i) {
            const double size = extent(views[i]->localtionState);
            place(*views[i], at);
            at += size;
        }
    }
    if (needRecord)
        record();
}
