/*
 * Carries a label's elements from stored JSON to live views and back. StoredElementList parses the
 * text once, takeEntries() reads each entry into a wrapper and a record, and labelEntries()
 * separates what can be shown from JSON that is kept as stored. EditAllRibbon::build() then makes
 * views in position order, using records handed over beforehand when their count fits. Later
 * changes work on a copy of the view list and publish it whole, while edits to a single element go
 * through that view's own location or ribbon view model. getRibbonData() writes the views'
 * wrappers and the kept entries back as one array.
 */
#include "pages/edit/provider/edit_all_ribbon.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "pages/edit/models/base/json_reader.h"
#include "pages/edit/provider/edit_template_view_model.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"
#include "pages/edit/widget/ribbon/edit_ribbon_widget_factory.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numeric>

// Equal keys hash equal, as the family's lookup needs, although the rectangle and background are
// left out. Keys that differ only in those collide here and are told apart by operator==.
size_t EditAllRibbonKeyHash::operator()(const EditAllRibbonKey& key) const
{
    return qHash(key.localUUID) ^ std::hash<const void*>()(key.models.get());
}

// A parse failure is kept as text instead of thrown. m_list then stays a default value, which is
// no array, so isList() is false and size() is 0.
StoredElementList::StoredElementList(const QString& ribbonData)
{
    try {
        m_list = JsonText::parse(ribbonData, "ribbonData");
    } catch (const ModelReadError& e) {
        m_parseError = e.error().message;
    }
}

// Tells two failures apart: text that does not parse, and valid JSON of another shape, such as an
// object. Empty when the list is usable.
QString StoredElementList::error() const
{
    if (!m_parseError.isEmpty())
        return QStringLiteral("ribbonData unreadable, no elements opened: ") + m_parseError;
    return isList() ? QString() : QStringLiteral("ribbonData is not a list, no elements opened");
}

namespace {

// The bytes of an entry's stored element text; 0 when it has none.
qsizetype elementBytes(const Json& entry)
{
    if (!entry.is_object())
        return 0;
    const auto data = entry.find("data");
    // Measures the text without decoding it. Missing or non-string data counts as 0, so such an
    // entry passes the size check and is left for fromJson() to judge.
    return data != entry.end() && data->is_string() ? qsizetype(data->get_ref<const std::string&>().size()) : 0;
}

} // namespace

qsizetype StoredElementList::largestElementBytes() const
{
    qsizetype largest = 0;
    if (isList())
        for (const Json& entry : m_list)
            largest = std::max(largest, elementBytes(entry));
    return largest;
}

// Works once: the parsed list is dropped at the end, after which size() and largestElementBytes()
// return 0 and a second call gives no entries. Take any counts needed first.
QList<StoredEntry> StoredElementList::takeEntries()
{
    QList<StoredEntry> entries;
    if (!isList())
        return entries;
    entries.reserve(size());
    int tag = 0;
    for (const Json& entry : m_list) {
        StoredEntry read;
        // An oversized entry becomes an ordinary failed result, so it shares the path of an
        // unreadable one below. Exactly kMaxElementBytes still passes.
        auto wrapper = elementBytes(entry) > kMaxElementBytes
            ? ModelResult<EditRibbonBaseModel>(ModelError{ModelError::Kind::type, QStringLiteral("element larger than %1 bytes").arg(kMaxElementBytes)})
            : EditRibbonBaseModel::fromJson(entry);
        if (wrapper.ok()) {
            read.wrapper = std::move(wrapper).value();
            // The tag is the index in the stored list, and unreadable entries use up a number too:
            // with three entries whose second fails, the shown ones get tags 0 and 2.
            read.wrapper->tag = tag;
            if (auto record = readElementRecord(*read.wrapper); record.ok())
                read.record = std::move(record).value();
            else
                read.why = record.error().message;
        } else {
            read.why = wrapper.error().message;
        }
        // Tests the record and not the wrapper: a wrapper that reads well but whose element data
        // fails must also keep its JSON, or the next save would lose it.
        if (!read.record)
            read.stored = QString::fromStdString(entry.dump());
        entries.append(std::move(read));
        ++tag;
    }
    m_list = Json();
    return entries;
}

LabelEntries labelEntries(QList<StoredEntry> entries)
{
    LabelEntries shown;
    shown.wrappers.reserve(entries.size());
    shown.records.reserve(entries.size());
    for (StoredEntry& entry : entries) {
        // A record implies a wrapper, because takeEntries() sets the record only after the
        // wrapper. The dereference below relies on that.
        if (entry.record) {
            shown.wrappers.append(std::move(*entry.wrapper));
            shown.records.append(std::move(*entry.record));
            continue;
        }
        // The offset within the list is the entry's stored index, which is the tag it would have
        // carried.
        const int tag = int(&entry - entries.data());
        llog().e(QStringLiteral("element ") + QString::number(tag) + QStringLiteral(" not shown, kept as stored: ") + entry.why);
        shown.unreadable.append(std::move(entry.stored));
    }
    return shown;
}

LabelEntries decodeLabelEntries(const QString& ribbonData)
{
    StoredElementList list(ribbonData);
    if (!list.isList()) {
        llog().e(list.error());
        return {};
    }
    return labelEntries(list.takeEntries());
}

QList<EditRibbonBaseModel> decodeLabelWrappers(const QString& ribbonData)
{
    // The unreadable entries are dropped here. A caller that writes the label back needs
    // decodeLabelEntries() to keep them.
    return decodeLabelEntries(ribbonData).wrappers;
}

// A null model list is replaced by an empty one, since build() dereferences models without a
// check.
EditAllRibbon::EditAllRibbon(EditAllRibbonKey key)
    : localUUID(std::move(key.localUUID))
    , models(key.models ? key.models : std::make_shared<const QList<EditRibbonBaseModel>>())
    , labelBgRectOnlyInit(key.labelBgRect)
    , bgColorImgStr(std::move(key.bgColorImgStr))
{
}

EditAllRibbonState EditAllRibbon::build()
{
    // The records are moved out, so they serve one build only; a later build makes its views
    // without them.
    QList<RibbonModel> records = std::exchange(m_openingRecords, {});
    // Records pair with models by index. When the counts differ no pairing can be relied on, so
    // all are dropped and the views are made from the wrappers alone.
    if (records.size() != models->size())
        records.clear();
    // Indexes are sorted instead of the wrappers, so that each record stays matched to its model.
    // Positions 2, 0, 1 give the order 1, 2, 0; equal positions keep their stored order.
    QList<qsizetype> order(models->size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](qsizetype a, qsizetype b) { return models->at(a).position < models->at(b).position; });
    recordProvider = editRecordProvider().read({models, bgColorImgStr});
    // The list keeps its undo history alive for as long as the label is open.
    m_recordWatch = recordProvider->watch([](const EditRecordState&) {});
    EditRibbonViews views;
    views.reserve(order.size());
    for (const qsizetype i : order) {
        std::optional<RibbonModel> record;
        if (!records.isEmpty())
            record = std::move(records[i]);
        if (auto view = makeView(models->at(i), false, labelBgRectOnlyInit, std::move(record)))
            views.append(view);
    }
    return {std::move(views)};
}

std::shared_ptr<EditRibbonBaseWidget> EditAllRibbon::makeView(EditRibbonBaseModel wrapper, bool isCopy, const QRectF& anchor,
                                                              std::optional<RibbonModel> record)
{
    // Each view gets a fresh id, so a copy does not share its source's. The tag is left alone, as
    // the list's lookups go by it.
    wrapper.ribbonUUID = RecordSupport::newUUID();
    const bool halfInch = wrapper.type == int(RibbonType::frame) && isHalfInch();
    auto made = makeEditRibbonWidget(wrapper, isCopy, anchor, localUUID, halfInch, std::move(record));
    if (!made.ok()) {
        llog().e(QStringLiteral("未支持类型 ") + QString::number(wrapper.type) + QStringLiteral(" ") + made.error().message);
        return nullptr;
    }
    auto view = made.value();
    // A view is shared and can outlive this list. The weak token makes the getter return an empty
    // rectangle then, instead of reaching through a dangling pointer.
    std::weak_ptr<bool> alive = m_alive;
    view->localtionViewModel()->labelBgRectGetter = [this, alive] { return alive.lock() ? getLabelBgRect() : QRectF(); };
    return view;
}

EditRibbonViews EditAllRibbon::makeViews(QList<EditRibbonBaseModel> wrappers, const QRectF& anchor)
{
    EditRibbonViews views;
    views.reserve(wrappers.size());
    for (EditRibbonBaseModel& wrapper : wrappers) {
        if (auto view = makeView(std::move(wrapper), false, anchor))
            views.append(view);
    }
    return views;
}

void EditAllRibbon::publish(EditRibbonViews views)
{
    setState({std::move(views)});
}

void EditAllRibbon::later(qint64 delayMs, std::function<void(EditAllRibbon&)> action)
{
    // The follow-up belongs to this label's list, whichever board is shown when it fires.
    std::weak_ptr<bool> alive = m_alive;
    appClock().schedule(delayMs, [this, alive, action = std::move(action)] {
        // The token must be tested first: disposed() already reads this list, which may be gone by
        // the time the timer fires.
        if (alive.lock() && !disposed())
            action(*this);
    });
}

EditRibbonViews EditAllRibbon::getAllRibbonWidget(const QList<int>& tags)
{
    const EditRibbonViews& views = state().views;
    // Only an empty list means every view. A list holding just -1 finds nothing.
    if (tags.isEmpty())
        return views;
    // One pass over the views, not one per tag: the first view of each asked tag.
    QHash<int, std::shared_ptr<EditRibbonBaseWidget>> firstOf;
    firstOf.reserve(tags.size());
    for (int tag : tags)
        if (tag != -1)
            firstOf.insert(tag, nullptr);
    // Counts distinct tags, so the scan stops as soon as each has its view. A tag asked for twice
    // is searched once but appears twice in the result.
    qsizetype missing = firstOf.size();
    for (auto it = views.cbegin(); it != views.cend() && missing > 0; ++it) {
        const auto slot = firstOf.find((*it)->tag());
        if (slot != firstOf.end() && !slot.value()) {
            slot.value() = *it;
            --missing;
        }
    }
    EditRibbonViews found;
    found.reserve(tags.size());
    for (int tag : tags) {
        if (const auto view = firstOf.value(tag))
            found.append(view);
    }
    return found;
}

QList<EditRibbonBaseModel> EditAllRibbon::getAllRibbonModel(const QList<int>& tags)
{
    QList<EditRibbonBaseModel> wrappers;
    for (const auto& view : getAllRibbonWidget(tags))
        wrappers.append(view->getRibbonModel());
    return wrappers;
}

std::shared_ptr<EditRibbonBaseWidget> EditAllRibbon::getTapRibbon(int tag)
{
    if (tag == -1)
        return nullptr;
    for (const auto& view : state().views) {
        if (view->tag() == tag)
            return view;
    }
    return nullptr;
}

std::optional<EditRibbonBaseModel> EditAllRibbon::getTapRibbonModel(int tag)
{
    if (auto view = getTapRibbon(tag))
        return view->getRibbonModel();
    return std::nullopt;
}

int EditAllRibbon::getMaxTag()
{
    // The first view's tag replaces this 0, so tags -5 and -3 give -3. With no views the result is
    // 0, and the first element added gets tag 1.
    int maxTag = 0;
    bool any = false;
    for (const auto& view : state().views) {
        maxTag = any ? std::max(maxTag, view->tag()) : view->tag();
        any = true;
    }
    return any ? maxTag : 0;
}

QRectF EditAllRibbon::getLabelBgRect()
{
    if (!templateViewModelGetter)
        return {};
    auto document = templateViewModelGetter();
    return document ? document->getLabelBgRect() : QRectF();
}

QRectF EditAllRibbon::getEffectivePrintingRect()
{
    auto document = templateViewModelGetter ? templateViewModelGetter() : nullptr;
    return document ? document->getEffectivePrintingRect() : QRectF();
}

QSizeF EditAllRibbon::getEditorBoardSzie()
{
    auto document = templateViewModelGetter ? templateViewModelGetter() : nullptr;
    return document ? document->getLabelBoradExpansionUISize() : QSizeF();
}

bool EditAllRibbon::isHalfInch()
{
    auto document = templateViewModelGetter ? templateViewModelGetter() : nullptr;
    if (!document)
        return false;
    return printerCatalogueLookup().isHalfInch(PrinterCatalogueLookup::deviceName(document->getLastState().device));
}

bool EditAllRibbon::hasExcel()
{
    return std::any_of(state().views.begin(), state().views.end(),
                       [](const auto& view) { return view->typeEnum() == RibbonType::excel; });
}

bool EditAllRibbon::hasSerialOrExcel()
{
    return std::any_of(state().views.begin(), state().views.end(), [](const auto& view) {
        return view->typeEnum() == RibbonType::excel || view->typeEnum() == RibbonType::serial;
    });
}

QString EditAllRibbon::getRibbonData()
{
    QString text = QStringLiteral("[");
    int position = 0;
    for (const auto& view : state().views) {
        EditRibbonBaseModel wrapper = view->getRibbonModel();
        // Renumbers the copy only; the view keeps its own position.
        wrapper.position = position;
        if (position > 0)
            text += QStringLiteral(", ");
        appendRibbonWrapJson(text, wrapper);
        ++position;
    }
    // The count runs on from the views and decides the comma, so the first kept entry has none
    // when there are no views. These entries are written last, wherever they stood before, with
    // their text untouched.
    for (const QString& entry : std::as_const(m_unreadable)) {
        if (position > 0)
            text += QStringLiteral(", ");
        text += entry;
        ++position;
    }
    // Appended in place: a large label's list is megabytes.
    text += QLatin1Char(']');
    return text;
}

void EditAllRibbon::addNewRibbon(const QList<EditRibbonBaseModel>& wrappers, bool isCopy, bool recordAction,
                                 std::optional<QRectF> targetLabelBgRect)
{
    const EditRibbonViews& current = state().views;
    int position = 0;
    for (const auto& view : current)
        position = std::max(position, view->refreshLocaltionState().position);
    int tag = getMaxTag();
    const QRectF anchor = targetLabelBgRect ? *targetLabelBgRect : getLabelBgRect();
    EditRibbonViews added;
    for (EditRibbonBaseModel wrapper : wrappers) {
        // New elements continue from the highest values in use: with top position 4 and top tag 7,
        // two wrappers get positions 5 and 6 and tags 8 and 9. One with useOrignalTag keeps its
        // tag and does not advance the tag counter.
        wrapper.position = ++position;
        if (!wrapper.useOrignalTag)
            wrapper.tag = ++tag;
        if (auto view = makeView(std::move(wrapper), isCopy, anchor))
            added.append(view);
    }
    // The sum is a new list, built before the state that `current` refers to is replaced. Do not
    // read `current` after this.
    publish(current + added);
    // Holds the added views themselves, so the selection does not depend on finding their tags
    // again.
    later(100, [added, recordAction](EditAllRibbon& list) {
        list.updateTapRibbonUI(added);
        if (recordAction)
            list.record();
    });
}

void EditAllRibbon::copyRibbon(const QList<int>& tags)
{
    // Copies stack in the order of the tags, not of the layers. Tags without a view are skipped.
    QList<EditRibbonBaseModel> wrappers;
    for (int tag : tags) {
        if (auto wrapper = getTapRibbonModel(tag))
            wrappers.append(*wrapper);
    }
    addNewRibbon(wrappers, true);
}

void EditAllRibbon::deleteRibbon(const QList<int>& tags, bool recordAction)
{
    // A copy, because publish() replaces the state during the loop. No tags delete nothing here,
    // unlike in getAllRibbonWidget(), and a step is still recorded when asked for.
    EditRibbonViews working = state().views;
    for (int tag : tags) {
        if (tag == -1)
            continue;
        if (working.removeIf([tag](const auto& view) { return view->tag() == tag; }) > 0) {
            publish(working);
            editTapRibbonViewModelProvider().read(localUUID)->cancelTap();
        }
    }
    if (recordAction)
        record();
}

void EditAllRibbon::deleteAll()
{
    // Records no step and leaves the selection alone. The unreadable entries also stay, so
    // getRibbonData() still writes them.
    publish({});
}

void EditAllRibbon::reload()
{
    publish(state().views);
}

void EditAllRibbon::lockRibbon(const QList<int>& tags)
{
    const EditRibbonViews views = getAllRibbonWidget(tags);
    // Decided once before anything changes, so a mixed selection ends up alike: one locked and one
    // unlocked element are both unlocked, and the next call locks both.
    const bool anyLocked = std::any_of(views.begin(), views.end(), [](const auto& v) { return v->refreshLocaltionState().isLock; });
    for (const auto& view : views)
        view->localtionViewModel()->updateLock(!anyLocked);
    record();
}

void EditAllRibbon::rotateRrbbon(const QList<int>& tags, double rotate)
{
    for (int tag : tags) {
        auto view = getTapRibbon(tag);
        if (!view)
            continue;
        // fmod keeps the sign of its first operand, so turning from 0 by -90 gives -90, which the
        // next step lifts to 270. A non-finite angle ends as 0.
        double r = std::fmod(view->refreshLocaltionState().rotation + rotate, 360.0);
        if (r < 0)
            r += 360;
        if (!std::isfinite(r))
            r = 0;
        // The test is on the step, not on the resulting angle: 180 replaces the frame with only
        // its rotation changed, while 90, 270 and -90 go through updateRotation().
        if (rotate > 90 && rotate < 270) {
            EditRibbonLocationModel frame = view->localtionViewModel()->getLastState();
            frame.rotation = r;
            view->localtionViewModel()->setState(frame);
        } else {
            view->localtionViewModel()->updateRotation(r, true);
        }
    }
    record();
}

void EditAllRibbon::updateRibbonLocation(const QRectF& labelBgRect)
{
    for (const auto& view : state().views) {
        RibbonLocaltionViewModel* frame = view->localtionViewModel();
        // The local frame must be worked out against the view's old label rectangle, before the
        // lines below overwrite it; otherwise the element would be placed from the wrong origin.
        const EditRibbonLocationModel local =
            EditRibbonLocationModelMMPT::updateToLocalData(frame->oringalLocationModel(view->locationLabelBgRect));
        view->locationLabelBgRect = labelBgRect;
        view->initLabelBgRect = labelBgRect;
        const EditRibbonLocationModel placed = EditRibbonLocationModelRect::updateWithLabelFrameAndRotate(local, labelBgRect);
        frame->updateRect(EditRibbonLocationModelRect::getRect(placed));
        frame->updateRotation(placed.rotation, false);
    }
}

void EditAllRibbon::indexSerial(int index)
{
    for (const auto& view : state().views) {
        if (view->typeEnum() != RibbonType::serial)
            continue;
        // The changed model has to be handed back through updateModel(), as the edit is made on a
        // local copy. No undo step is recorded.
        RibbonModel model = view->ribbonViewModel->getLastState();
        if (auto* serial = std::get_if<SerialRibbonModel>(&model)) {
            serial->index = index;
            view->ribbonViewModel->updateModel(model);
        }
    }
}

EditAllRibbonFamily& editAllRibbonProvider()
{
    static EditAllRibbonFamily family([](const EditAllRibbonKey& key) { return std::make_shared<EditAllRibbon>(key); },
                                      state::Lifetime::KeepAlive);
    return family;
}

qsizetype storedElementCount(const QString& ribbonData)
{
    // Parses the whole text just to count. A caller that goes on to open the label can keep one
    // StoredElementList and use its size() before takeEntries().
    return StoredElementList(ribbonData).size();
}
