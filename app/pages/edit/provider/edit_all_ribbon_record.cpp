// Undo snapshots of the element list: recording one, and turning the live elements into one.
#include "pages/edit/provider/edit_all_ribbon.h"

#include "common/log/llog.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_template_view_model.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <unordered_map>

namespace {

// The same element state: every field but the view identity.
bool sameWrapper(const RibbonWrapperRef& a, const RibbonWrapperRef& b)
{
    if (a == b)
        return true;
    return a->data == b->data && a->position == b->position && a->type == b->type && a->tag == b->tag
           && a->isPreview == b->isPreview && a->useOrignalTag == b->useOrignalTag && a->newExcelPreview == b->newExcelPreview
           && a->newExcelIndedx == b->newExcelIndedx && a->newExcelColName == b->newExcelColName
           && a->ribbonModelx == b->ribbonModelx;
}

QSet<int> tagSet(const QList<RibbonWrapperRef>& wrappers)
{
    QSet<int> tags;
    for (const auto& w : wrappers)
        tags.insert(w->tag);
    return tags;
}

// First view per tag.
QHash<int, std::shared_ptr<EditRibbonBaseWidget>> byTag(const EditRibbonViews& views)
{
    QHash<int, std::shared_ptr<EditRibbonBaseWidget>> map;
    map.reserve(views.size());
    for (const auto& view : views)
        if (!map.contains(view->tag()))
            map.insert(view->tag(), view);
    return map;
}

// Each stored wrapper once, at its last place: an element ends as the last wrapper applied to it
// leaves it, so an earlier application of the same wrapper changes nothing.
QList<RibbonWrapperRef> lastOccurrences(const QList<RibbonWrapperRef>& wrappers)
{
    QSet<const EditRibbonBaseModel*> seen;
    seen.reserve(wrappers.size());
    QList<RibbonWrapperRef> unique;
    unique.reserve(wrappers.size());
    for (auto it = wrappers.crbegin(); it != wrappers.crend(); ++it) {
        if (!seen.contains(it->get())) {
            seen.insert(it->get());
            unique.append(*it);
        }
    }
    std::reverse(unique.begin(), unique.end());
    return unique;
}

// The records of stored wrappers, each read from its text at most once.
class StoredRecords {
public:
    const ModelResult<std::optional<RibbonModel>>& model(const RibbonWrapperRef& wrapper)
    {
        return read(wrapper).model;
    }

    // The stored frame in millimetres; only for a wrapper whose record was read.
    const EditRibbonLocationModel& frame(const RibbonWrapperRef& wrapper)
    {
        Read& r = read(wrapper);
        if (!r.frame)
            r.frame = ribbonTransformTool().loadLocationDataFrom(*r.model, wrapper->position, wrapper->tag);
        return *r.frame;
    }

private:
    struct Read {
        ModelResult<std::optional<RibbonModel>> model;
        std::optional<EditRibbonLocationModel> frame;
    };

    Read& read(const RibbonWrapperRef& wrapper)
    {
        auto it = m_reads.find(wrapper.get());
        if (it == m_reads.end())
            it = m_reads.emplace(wrapper.get(), Read{EditRibbonBaseModelEX::getRibbonModel(*wrapper), std::nullopt}).first;
        return it->second;
    }

    std::unordered_map<const EditRibbonBaseModel*, Read> m_reads;
};

} // namespace

QList<RibbonWrapperRef> EditAllRibbon::currentWrappers(const EditRibbonViews& views)
{
    // Every view of this list asks the list for the label rectangle.
    const QRectF label = getLabelBgRect();
    QList<RibbonWrapperRef> wrappers;
    wrappers.reserve(views.size());
    for (const auto& view : views)
        wrappers.append(view->getRibbonModelRef(label));
    return wrappers;
}

std::optional<QString> EditAllRibbon::currentBackground()
{
    if (auto document = templateViewModelGetter ? templateViewModelGetter() : nullptr)
        return document->getLastState().bgColorImgStr;
    const auto& nodes = recordProvider->state().nodes;
    return nodes.at(std::clamp(recordProvider->currentIndex, 0, int(nodes.size()) - 1))->bgColorImgStr;
}

QRectF EditAllRibbon::anchorForNewViews()
{
    // Re-created elements belong where the label is now, not where it was when it was opened.
    return templateViewModelGetter ? getLabelBgRect() : labelBgRectOnlyInit;
}

void EditAllRibbon::record(std::optional<QString> bgColorImgStr, qint64 durationMilliseconds)
{
    later(durationMilliseconds, [bgColorImgStr](EditAllRibbon& list) { list.takeRecord(bgColorImgStr); });
}

void EditAllRibbon::recordArrowStep(qint64 durationMilliseconds)
{
    // A press while the step of the one before still waits joins it: a burst of presses is one
    // step, and no late snapshot repeats the state an earlier one holds.
    m_arrowStep.startOnce(durationMilliseconds, [this] {
        if (!disposed())
            takeRecord(std::nullopt);
    });
}

void EditAllRibbon::takeArrowStep()
{
    if (!m_arrowStep.isActive())
        return;
    m_arrowStep.cancel();
    takeRecord(std::nullopt);
}

void EditAllRibbon::takeRecord(const std::optional<QString>& bgColorImgStr)
{
    state();
    QList<RibbonWrapperRef> selected = currentWrappers(selectRibbonData);
    QList<RibbonWrapperRef> all = currentWrappers(state().views);
    // Every snapshot carries the background, so that undoing past any step restores it.
    recordProvider->addNode(std::move(selected), std::move(all), bgColorImgStr ? bgColorImgStr : currentBackground());
}

void EditAllRibbon::updataRecordRibbons(const std::optional<QString>& bg, const QList<RibbonWrapperRef>& currentSelected,
                                        bool isUndo, const QList<RibbonWrapperRef>& targetAll,
                                        const QList<RibbonWrapperRef>& targetSelected)
{
    const EditRibbonViews currentViews = state().views;
    const QList<RibbonWrapperRef> current = currentWrappers(currentViews);
    const QSet<int> tagsC = tagSet(current);
    const QSet<int> tagsA = tagSet(targetAll);
    const QSet<int> reapply = tagSet(isUndo ? currentSelected : targetSelected);

    QList<RibbonWrapperRef> updates;
    for (const auto& w : targetAll) {
        if (reapply.contains(w->tag))
            updates.append(w);
    }
    EditRibbonViews working = currentViews;

    // Elements come back or go by the sets of tags, so an exchange of elements is undone too.
    QList<EditRibbonBaseModel> comeBack;
    for (const auto& w : targetAll) {
        if (!tagsC.contains(w->tag))
            comeBack.append(*w);
    }
    if (!comeBack.isEmpty()) {
        const QSet<int> created = tagSet([&] {
            QList<RibbonWrapperRef> refs;
            for (const auto& w : targetAll)
                if (!tagsC.contains(w->tag))
                    refs.append(w);
            return refs;
        }());
        std::stable_sort(comeBack.begin(), comeBack.end(),
                         [](const EditRibbonBaseModel& a, const EditRibbonBaseModel& b) { return a.position < b.position; });
        working.append(makeViews(comeBack, anchorForNewViews()));
        updates.removeIf([&created](const RibbonWrapperRef& w) { return created.contains(w->tag); });
    }
    working.removeIf([&tagsA](const auto& view) { return !tagsA.contains(view->tag()); });

    QHash<int, RibbonWrapperRef> stored;
    stored.reserve(targetAll.size());
    for (const auto& w : targetAll)
        if (!stored.contains(w->tag))
            stored.insert(w->tag, w);
    for (const auto& c : current) {
        const auto it = stored.constFind(c->tag);
        if (it == stored.constEnd())
            continue;
        const RibbonWrapperRef& s = it.value();
        if (s->type != c->type) {
            working.removeIf([&c](const auto& view) { return view->tag() == c->tag; });
            working.append(makeViews({*s}, anchorForNewViews()));
        } else if (!sameWrapper(s, c)) {
            updates.append(s);
        }
    }

    publish(working);
    if (bg && bgColorImgStrSetter)
        bgColorImgStrSetter(*bg);

    later(50, [working, updates = lastOccurrences(updates), targetAll](EditAllRibbon& list) {
        const auto views = byTag(working);
        const QRectF label = list.getLabelBgRect();
        StoredRecords records;
        QSet<const EditRibbonBaseWidget*> restored;
        for (const auto& w : updates) {
            const auto view = views.value(w->tag);
            const auto& model = records.model(w);
            if (!view || view->baseModel.type != w->type || !model.ok() || !model->has_value()) {
                llog().e(QStringLiteral("获取 tag: ") + QString::number(w->tag) + QStringLiteral(" 元素失败 获取 元素类型于model不符合"));
                continue;
            }
            view->updateLocation(EditRibbonLocationModelMMPT::updateToLocalData(records.frame(w)));
            view->updateContent(**model);
            view->ribbonCombinedProvider->updateRibbonModel(**model);
            restored.insert(view.get());
        }
        for (const auto& w : targetAll) {
            const auto view = views.value(w->tag);
            if (!view) {
                llog().e(QStringLiteral("获取 tag: ") + QString::number(w->tag) + QStringLiteral(" 元素失败"));
                continue;
            }
            // An element whose wrapper is the stored one already has its layer and lock. A restored
            // element would have to write its wrapper anew to tell; first see whether the layer and
            // lock it would take differ at all.
            const bool rewritten = restored.contains(view.get());
            if (!rewritten && sameWrapper(view->getRibbonModelRef(label), w))
                continue;
            EditRibbonLocationModel frame = view->localtionViewModel()->getLastState();
            const EditRibbonLocationModel before = frame;
            frame.position = w->position;
            if (const auto& model = records.model(w); model.ok() && model->has_value())
                frame.isLock = records.frame(w).isLock;
            if (frame == before || (rewritten && sameWrapper(view->getRibbonModelRef(label), w)))
                continue;
            view->localtionViewModel()->setState(frame);
        }
        EditRibbonViews sorted = list.state().views;
        // Each frame read once, not at every comparison.
        for (const auto& view : sorted)
            view->refreshLocaltionState();
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a->localtionState.position < b->localtionState.position;
        });
        list.publish(sorted);
        list.adoptRestoredOpening(targetAll);
        if (list.onRecordRestored)
            list.onRecordRestored();
    });
}

void EditAllRibbon::adoptRestoredOpening(const QList<RibbonWrapperRef>& restored)
{
    // The opened label's snapshot holds the file's own text, which never equals what the
    // elements write (number forms, keys left out): every undo to it would re-apply and re-read
    // every element. Once restored, the elements hold exactly that state in their own writing,
    // and a snapshot in their own writing, restored again, gives the same state: it is taken once.
    const auto& nodes = recordProvider->state().nodes;
    if (nodes.isEmpty() || nodes.front()->allModels != restored || m_ownWritingOpening.lock() == nodes.front())
        return;
    const auto views = byTag(state().views);
    const QRectF label = getLabelBgRect();
    bool everyElement = true;
    const auto own = [&views, &label, &everyElement](const RibbonWrapperRef& stored) {
        const auto view = views.value(stored->tag);
        if (view && view->baseModel.type == stored->type)
            return view->getRibbonModelRef(label);
        everyElement = false;
        return stored;
    };
    EditRecordNode& opening = *nodes.front();
    for (RibbonWrapperRef& wrapper : opening.allModels)
        wrapper = own(wrapper);
    for (RibbonWrapperRef& wrapper : opening.selectModels)
        wrapper = own(wrapper);
    if (everyElement)
        m_ownWritingOpening = nodes.front();
}

bool EditAllRibbon::undoRecord()
{
    // The arrows' moves whose step still waits are the ones the user takes back.
    takeArrowStep();
    state();
    if (!recordProvider->hasUndo())
        return false;
    const auto node = recordProvider->undo();
    // What is on screen is no longer what was saved: closing asks first.
    recordProvider->isChanged = true;
    const EditRecordNode* target = node->preNode;
    updataRecordRibbons(target->bgColorImgStr, node->selectModels, true, target->allModels, target->selectModels);
    clearSelection();
    return true;
}

bool EditAllRibbon::redoRecord()
{
    // An arrows' step that waits would end the redo list later: it is taken first.
    takeArrowStep();
    state();
    if (!recordProvider->hasRedo())
        return false;
    const auto node = recordProvider->redo();
    recordProvider->isChanged = true;
    const EditRecordNode* target = node->nextNode;
    updataRecordRibbons(target->bgColorImgStr, node->selectModels, false, target->allModels, target->selectModels);
    clearSelection();
    return true;
}
