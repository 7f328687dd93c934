/*
 * Snaps a dragged group to the edges and centres of the other elements and of the label, and keeps
 * the list of guide lines. Each drag step calls checkAlign, which measures the group, collects
 * nearby targets, records at most one snap per axis through updateAdsorbModel, and lets adsorbV2
 * and adsorbH2 hold the group or let it go. The snaps and the pointer's lead in snapDragX and
 * snapDragY last from step to step until a release or clean(). Guide records are shared and edited
 * in place, so m_changedInPlace remembers that the list still has to be published.
 */
#include "pages/edit/provider/align/edit_align_line_view_model.h"

#include "tool/id/uuid_to_int.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Line = AlignTargetIndex::Line;

double centreX(const QRectF& r)
{
    return r.left() + r.width() / 2;
}

double centreY(const QRectF& r)
{
    return r.top() + r.height() / 2;
}

// Sorting restores list order, which decides who gets the snap, and puts equal indices side by
// side, as std::unique needs.
void sortUnique(std::vector<int>& indices)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
}

} // namespace

EditAlignLineViewModel::EditAlignLineViewModel(QString uuid)
    : templateUUID(std::move(uuid))
{
}

AlignLineList EditAlignLineViewModel::build()
{
    // -2 when the label's id gives no number: never an element's tag, never the placeholder's.
    labelTag = uuidToInt(templateUUID).value_or(-2);
    return {};
}

QRectF EditAlignLineViewModel::getRibbonsRect(const Views& views)
{
    // Starting from infinities lets the first view set all four sides. With no views the sides
    // stay infinite or become NaN, and each distance test against a finite target fails, so
    // nothing snaps.
    constexpr double inf = std::numeric_limits<double>::infinity();
    double left = inf;
    double top = inf;
    double right = -inf;
    double bottom = -inf;
    for (const auto& view : views) {
        const EditRibbonLocationModel& f = view->localtionState;
        left = std::min(left, f.x);
        top = std::min(top, f.y);
        right = std::max(right, f.x + f.width);
        bottom = std::max(bottom, f.y + f.height);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF EditAlignLineViewModel::currentRect(const Views& views)
{
    // Reads the view models' last state, where getRibbonsRect reads the views' localtionState. Qt
    // treats a frame of zero width and height as null, so such a view does not widen the union.
    QRectF united;
    for (const auto& view : views) {
        const EditRibbonLocationModel f = view->localtionViewModel()->getLastState();
        const QRectF r(f.x, f.y, f.width, f.height);
        united = united.isNull() ? r : united.united(r);
    }
    return united;
}

void EditAlignLineViewModel::publishLines(QList<std::shared_ptr<AlignLineModel>> lines)
{
    // The list holds the same shared records that were edited in place, so publishing it covers
    // those edits too.
    m_changedInPlace = false;
    setState({std::move(lines)});
}

std::shared_ptr<AlignLineModel> EditAlignLineViewModel::getAlignLineModel(qint64 tag)
{
    for (const auto& line : state().lines) {
        if (line->tag == tag)
            return line;
    }
    // A miss gives a fresh record with tag -1 that is not in the list; edits to it are not shown
    // unless addAlignLineModel adopts it.
    return std::make_shared<AlignLineModel>();
}

std::shared_ptr<AlignLineModel> EditAlignLineViewModel::addAlignLineModel(qint64 tag)
{
    auto line = getAlignLineModel(tag);
    if (line->tag == -1) {
        line->tag = tag;
        // Builds a new list instead of appending to the one in the state.
        publishLines(state().lines + QList<std::shared_ptr<AlignLineModel>>{line});
    }
    return line;
}

void EditAlignLineViewModel::updateAdsorbModel(qint64 tag, const QRectF& rect, std::optional<AdsorbHorizontalType> adsorbH,
                                               std::optional<AdsorbVerticalType> adsorbV)
{
    // The first match on an axis takes the snap and keeps it until it is reset; later matches only
    // get a guide record. As the centre pass runs first and targets come in list order, a centre
    // beats an edge and an earlier element beats a later one, with the label last. The dragged
    // views are stored along, so the snap moves the group it was taken with.
    if (adsorbH && adsorbModelH.tag == -1)
        adsorbModelH = {rect, dragRibbons, tag, adsorbH, std::nullopt};
    if (adsorbV && adsorbModelV.tag == -1)
        adsorbModelV = {rect, dragRibbons, tag, std::nullopt, adsorbV};
    addAlignLineModel(tag);
}

void EditAlignLineViewModel::adsorbH2()
{
    // The group as it stands after this step's move.
    const QRectF group = currentRect(adsorbModelH.ribbons);
    const QRectF& r = adsorbModelH.rect;
    double e = 0;
    double g = 0;
    switch (*adsorbModelH.adsorbH) {
    case AdsorbHorizontalType::l2l: e = r.left(), g = group.left(); break;
    case AdsorbHorizontalType::l2r: e = r.left(), g = group.right(); break;
    case AdsorbHorizontalType::r2l: e = r.right(), g = group.left(); break;
    case AdsorbHorizontalType::r2r: e = r.right(), g = group.right(); break;
    case AdsorbHorizontalType::center: e = centreX(r), g = centreX(group); break;
    }
    // snapDragX is how far the pointer is ahead of the held group. Held on the guide it would be
    // this much ahead; beyond the threshold the group goes back under the pointer instead.
    const double ahead = snapDragX - (e - g);
    // A lead equal to the threshold still holds. After a release the group lies further from this
    // guide than the threshold, so the same edge does not catch it again until it comes back.
    if (std::abs(ahead) > adsorbDistance) {
        for (const auto& view : adsorbModelH.ribbons)
            view->localtionViewModel()->updateDX(snapDragX);
        snapDragX = 0;
        resetAdsorbH();
        return;
    }
    for (const auto& view : adsorbModelH.ribbons)
        view->localtionViewModel()->updateDX(e - g);
    snapDragX = ahead;
    // The record may have been dropped from the list while the snap was held, so it is looked up
    // again and added if needed.
    auto line = addAlignLineModel(adsorbModelH.tag);
    line->verticalStart = QPointF(e, -kGuideReach);
    line->verticalEnd = QPointF(e, kGuideReach);
    m_changedInPlace = true;
}

// The vertical twin of adsorbH2, with its own snap and lead, so one axis can let go while the
// other holds.
void EditAlignLineViewModel::adsorbV2()
{
    const QRectF group = currentRect(adsorbModelV.ribbons);
    const QRectF& r = adsorbModelV.rect;
    double e = 0;
    double g = 0;
    switch (*adsorbModelV.adsorbV) {
    case AdsorbVerticalType::t2t: e = r.top(), g = group.top(); break;
    case AdsorbVerticalType::t2b: e = r.top(), g = group.bottom(); break;
    case AdsorbVerticalType::b2t: e = r.bottom(), g = group.top(); break;
    case AdsorbVerticalType::b2b: e = r.bottom(), g = group.bottom(); break;
    case AdsorbVerticalType::center: e = centreY(r), g = centreY(group); break;
    }
    const double ahead = snapDragY - (e - g);
    if (std::abs(ahead) > adsorbDistance) {
        for (const auto& view : adsorbModelV.ribbons)
            view->localtionViewModel()->updateDY(snapDragY);
        snapDragY = 0;
        resetAdsorbV();
        return;
    }
    for (const auto& view : adsorbModelV.ribbons)
        view->localtionViewModel()->updateDY(e - g);
    // Keeps the part of the movement that was held back, so the next step can add to it or hand it
    // over on release.
    snapDragY = ahead;
    auto line = addAlignLineModel(adsorbModelV.tag);
    line->horizontalStart = QPointF(-kGuideReach, e);
    line->horizontalEnd = QPointF(kGuideReach, e);
    m_changedInPlace = true;
}

const AlignTargetIndex& EditAlignLineViewModel::targetsFor(const Views& all, const Views& dragged)
{
    // The index is reused while both lists have the same storage and length. Target frames are
    // read only when it is built, so a target that moves in between is not noticed until clean()
    // drops the index.
    if (m_indexValid && m_indexAll == all.constData() && m_indexAllSize == all.size()
        && m_indexDragged == dragged.constData() && m_indexDraggedSize == dragged.size())
        return m_index;
    QSet<int> draggedTags;
    for (const auto& view : dragged)
        draggedTags.insert(view->tag());
    std::vector<AlignTargetIndex::Target> targets;
    targets.reserve(size_t(all.size()));
    for (const auto& view : all) {
        // Without this test the group would find its own members at distance zero and snap to
        // itself.
        if (!draggedTags.contains(view->tag()))
            targets.push_back({EditRibbonLocationModelRect::getRect(view->refreshLocaltionState()), view->tag()});
    }
    m_index = AlignTargetIndex(std::move(targets));
    m_indexValid = true;
    m_indexAll = all.constData();
    m_indexAllSize = all.size();
    m_indexDragged = dragged.constData();
    m_indexDraggedSize = dragged.size();
    return m_index;
}

void EditAlignLineViewModel::checkAlign(const Views& all, const Views& dragged, const QRectF& labelRect, const QPointF& delta)
{
    if (!isOpen)
        return;
    // The result is not used. labelTag, read below, is set by build(), which has to have run by
    // then.
    state();
    const double t = adsorbDistance;
    // The step's delta is already in the frames; what the pointer is ahead by is kept per snap.
    Q_UNUSED(delta);
    dragRibbons = dragged;
    const QRectF g = getRibbonsRect(dragged);
    const AlignTargetIndex& index = targetsFor(all, dragged);
    // Targets in list order, the label last (index n).
    const int n = int(index.targets().size());
    const int total = n + 1;
    auto rectOf = [&](int i) -> const QRectF& { return i < n ? index.targets()[size_t(i)].rect : labelRect; };
    auto tagOf = [&](int i) { return i < n ? index.targets()[size_t(i)].tag : labelTag; };
    QHash<qint64, int> targetOfTag;
    // Fills targetOfTag on the first question about a tag other than the label's, so steps without
    // such guides skip that work.
    auto isTarget = [&](qint64 tag) {
        if (tag == labelTag)
            return true;
        if (targetOfTag.isEmpty() && n > 0) {
            targetOfTag.reserve(n);
            for (int i = 0; i < n; ++i)
                targetOfTag.insert(tagOf(i), i);
        }
        return targetOfTag.contains(tag);
    };

    // Centre pass. A group lying edge to edge with an element of its size takes no centre snap
    // on it; the edge snap covers it.
    std::vector<int> candidates;
    index.near(Line::centreX, centreX(g), t, candidates);
    index.near(Line::centreY, centreY(g), t, candidates);
    // The label is not in the index, so it is added by hand in each pass and goes through the same
    // distance tests.
    candidates.push_back(n);
    sortUnique(candidates);
    QSet<int> centreH;
    QSet<int> centreV;
    for (int i : candidates) {
        const QRectF& r = rectOf(i);
        const bool label = i == n;
        // With widths 50 and 50.1 and left edges 1 apart, the edges already line up, so the centre
        // is refused. Nearly equal widths put the left edges about as far apart as the centres,
        // which 2 * t covers with room to spare.
        centreAllowedH = label || !(std::abs(r.left() - g.left()) < 2 * t && std::abs(g.width() - r.width()) < 0.2);
        centreAllowedV = label || !(std::abs(r.top() - g.top()) < 2 * t && std::abs(g.height() - r.height()) < 0.2);
        // A candidate may have been found through the other axis alone, so both distances are
        // tested again.
        if (std::abs(centreX(r) - centreX(g)) < t && centreAllowedH) {
            updateAdsorbModel(tagOf(i), r, AdsorbHorizontalType::center);
            centreH.insert(i);
        }
        if (std::abs(centreY(r) - centreY(g)) < t && centreAllowedV) {
            updateAdsorbModel(tagOf(i), r, std::nullopt, AdsorbVerticalType::center);
            centreV.insert(i);
        }
    }
    // The last target visited is the label, which may always take a centre snap.
    centreAllowedH = true;
    centreAllowedV = true;

    // Horizontal edge pass: left to left, left to right, right to right, right to left.
    candidates.clear();
    index.near(Line::left, g.left(), t, candidates);
    index.near(Line::left, g.right(), t, candidates);
    index.near(Line::right, g.right(), t, candidates);
    index.near(Line::right, g.left(), t, candidates);
    candidates.push_back(n);
    sortUnique(candidates);
    QSet<int> edgeH;
    for (int i : candidates) {
        const QRectF& r = rectOf(i);
        std::optional<AdsorbHorizontalType> kind;
        // A target gives one kind, and the first that fits wins. With t at 5, a target edge at 100
        // and a group from 98 to 103, both l2l and l2r fit, and l2l is taken.
        if (std::abs(r.left() - g.left()) < t)
            kind = AdsorbHorizontalType::l2l;
        else if (std::abs(r.left() - g.right()) < t)
            kind = AdsorbHorizontalType::l2r;
        else if (std::abs(r.right() - g.right()) < t)
            kind = AdsorbHorizontalType::r2r;
        else if (std::abs(r.right() - g.left()) < t)
            kind = AdsorbHorizontalType::r2l;
        if (!kind)
            continue;
        updateAdsorbModel(tagOf(i), r, kind);
        edgeH.insert(i);
    }

    // Vertical edge pass: top to top, top to bottom, bottom to top, bottom to bottom.
    candidates.clear();
    index.near(Line::top, g.top(), t, candidates);
    index.near(Line::top, g.bottom(), t, candidates);
    index.near(Line::bottom, g.top(), t, candidates);
    index.near(Line::bottom, g.bottom(), t, candidates);
    candidates.push_back(n);
    sortUnique(candidates);
    QSet<int> edgeV;
    for (int i : candidates) {
        const QRectF& r = rectOf(i);
        std::optional<AdsorbVerticalType> kind;
        if (std::abs(r.top() - g.top()) < t)
            kind = AdsorbVerticalType::t2t;
        else if (std::abs(r.top() - g.bottom()) < t)
            kind = AdsorbVerticalType::t2b;
        else if (std::abs(r.bottom() - g.top()) < t)
            kind = AdsorbVerticalType::b2t;
        else if (std::abs(r.bottom() - g.bottom()) < t)
            kind = AdsorbVerticalType::b2b;
        if (!kind)
            continue;
        updateAdsorbModel(tagOf(i), r, std::nullopt, kind);
        edgeV.insert(i);
    }

    // Targets that matched no edge lose their edge guide.
    auto matchedIndex = [&](qint64 tag) { return tag == labelTag ? n : targetOfTag.value(tag, -1); };
    // Has to come before adsorbV2 and adsorbH2. A centre snap draws the same kind of line but is
    // not in edgeH or edgeV, so clearing afterwards would wipe the guide just drawn.
    for (const auto& line : state().lines) {
        if (!isTarget(line->tag))
            continue;
        const int i = matchedIndex(line->tag);
        if (!edgeH.contains(i) && (line->verticalStart || line->verticalEnd)) {
            line->verticalStart.reset();
            line->verticalEnd.reset();
            m_changedInPlace = true;
        }
        if (!edgeV.contains(i) && (line->horizontalStart || line->horizontalEnd)) {
            line->horizontalStart.reset();
            line->horizontalEnd.reset();
            m_changedInPlace = true;
        }
    }

    if (adsorbModelV.tag != -1)
        adsorbV2();
    if (adsorbModelH.tag != -1)
        adsorbH2();

    // With every target matched, the filter below would drop none of their lines. When there are
    // no other elements total is 1, so a match with the label alone is enough.
    if (edgeV.size() == total || edgeH.size() == total || centreH.size() == total) {
        // Every target matched in one pass: the list stays; lines changed in place are shown.
        if (m_changedInPlace)
            publishLines(state().lines);
        return;
    }
    QList<std::shared_ptr<AlignLineModel>> kept;
    for (const auto& line : state().lines) {
        // Guides whose tag is neither a current target's nor the label's are kept as they are.
        if (isTarget(line->tag)) {
            const int i = matchedIndex(line->tag);
            if (!centreH.contains(i) && !centreV.contains(i) && !edgeH.contains(i) && !edgeV.contains(i))
                continue;
        }
        kept.append(line);
    }
    publishLines(std::move(kept));
}

void EditAlignLineViewModel::openAlign(bool open)
{
    isOpen = open;
    // Runs on opening as well as closing, so no snap or guide from before the switch carries over.
    clean();
}

void EditAlignLineViewModel::clean()
{
    // The leads are zeroed without moving the group, unlike a release in adsorbH2, so views that
    // were held stay on the guide.
    snapDragX = 0;
    snapDragY = 0;
    resetAdsorbH();
    resetAdsorbV();
    m_indexValid = false;
    publishLines({});
}

EditAlignLineViewModelFamily& editAlignLineViewModelProvider()
{
    // Built on first use and shared by all callers. The key passed to the factory becomes
    // templateUUID, from which build() takes the label's tag.
    static EditAlignLineViewModelFamily family(
        [](const QString& localUUID) { return std::make_shared<EditAlignLineViewModel>(localUUID); });
    return family;
}
