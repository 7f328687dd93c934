// Layer order, alignment and distribution of the element list. Locks are not consulted: a locked
// element is aligned and re-layered like the others.
#include "pages/edit/provider/edit_all_ribbon.h"

#include <QSet>

#include <algorithm>
#include <functional>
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

using Frames = QList<EditRibbonLocationModel>;

// One alignment, one step: a single view goes to `alone`, several to what `together` makes of
// their frames as they stand; `place` puts one view at the value.
void align(EditAllRibbon& list, const QList<int>& tags, const std::function<double()>& alone,
           const std::function<double(const Frames&)>& together,
           const std::function<void(EditRibbonBaseWidget&, double)>& place)
{
    const EditRibbonViews views = viewsOf(list, tags);
    // The user's action is still one step, even when nothing it names is left.
    if (!views.isEmpty()) {
        const double value = tags.size() > 1 ? together(framesOf(views)) : alone();
        for (const auto& view : views)
            place(*view, value);
    }
    list.record();
}

double least(const Frames& frames, double (*edge)(const EditRibbonLocationModel&))
{
    double value = kInf;
    for (const auto& f : frames)
        value = std::min(value, edge(f));
    return value;
}

double greatest(const Frames& frames, double (*edge)(const EditRibbonLocationModel&))
{
    double value = -kInf;
    for (const auto& f : frames)
        value = std::max(value, edge(f));
    return value;
}

double left(const EditRibbonLocationModel& f) { return f.x; }
double right(const EditRibbonLocationModel& f) { return f.x + f.width; }
double top(const EditRibbonLocationModel& f) { return f.y; }
double bottom(const EditRibbonLocationModel& f) { return f.y + f.height; }

} // namespace

void EditAllRibbon::moveToLeft(const QList<int>& tags)
{
    align(*this, tags, [this] { return getLabelBgRect().left() + getEffectivePrintingRect().left(); },
          [this](const Frames& frames) {
              const QRectF l = getLabelBgRect();
              return std::min(least(frames, left), l.left() + getEffectivePrintingRect().left() + l.width());
          },
          [](EditRibbonBaseWidget& view, double value) { setX(view, value); });
}

void EditAllRibbon::moveToRight(const QList<int>& tags)
{
    align(*this, tags, [this] { return getLabelBgRect().right() - getEffectivePrintingRect().left(); },
          [](const Frames& frames) { return std::max(greatest(frames, right), 0.0); },
          [](EditRibbonBaseWidget& view, double value) { setX(view, value - view.refreshLocaltionState().width); });
}

void EditAllRibbon::moveToTop(const QList<int>& tags)
{
    align(*this, tags, [this] { return getLabelBgRect().top() + getEffectivePrintingRect().top(); },
          [](const Frames& frames) { return least(frames, top); },
          [](EditRibbonBaseWidget& view, double value) { setY(view, value); });
}

void EditAllRibbon::moveToBottom(const QList<int>& tags)
{
    align(*this, tags, [this] { return getLabelBgRect().bottom() - getEffectivePrintingRect().top(); },
          [](const Frames& frames) { return std::max(greatest(frames, bottom), 0.0); },
          [](EditRibbonBaseWidget& view, double value) { setY(view, value - view.refreshLocaltionState().height); });
}

void EditAllRibbon::moveToHorizontalCenter(const QList<int>& tags)
{
    align(*this, tags, [this] { return getEditorBoardSzie().width() / 2; },
          [](const Frames& frames) { return (least(frames, left) + greatest(frames, right)) / 2; },
          [](EditRibbonBaseWidget& view, double value) { setX(view, value - view.refreshLocaltionState().width / 2); });
}

void EditAllRibbon::moveToVerticalCenter(const QList<int>& tags)
{
    // Between the lowest top edge and the highest bottom edge.
    align(*this, tags, [this] { return getEditorBoardSzie().height() / 2; },
          [](const Frames& frames) { return (greatest(frames, top) + least(frames, bottom)) / 2; },
          [](EditRibbonBaseWidget& view, double value) { setY(view, value - view.refreshLocaltionState().height / 2); });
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
