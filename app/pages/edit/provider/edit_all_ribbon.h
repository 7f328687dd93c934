#pragma once
// The elements of one open label: their views in layer order (bottom first), with adding,
// copying, deleting, locking, turning and re-anchoring, the selection, and undo snapshots.
#include "common/clock/timer.h"
#include "pages/edit/provider/edit_record.h"
#include "pages/edit/provider/edit_tap_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"
#include "shared/state/family.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class EditTemplateViewModel;

using EditRibbonViews = QList<std::shared_ptr<EditRibbonBaseWidget>>;

// Every change publishes, also a list of the same views.
struct EditAllRibbonState {
    EditRibbonViews views;
};

struct EditAllRibbonKey {
    QString localUUID;
    std::shared_ptr<const QList<EditRibbonBaseModel>> models; // compared by identity
    QRectF labelBgRect;                                       // at opening
    std::optional<QString> bgColorImgStr;

    bool operator==(const EditAllRibbonKey& other) const
    {
        return localUUID == other.localUUID && models == other.models && labelBgRect == other.labelBgRect
               && bgColorImgStr == other.bgColorImgStr;
    }
};

struct EditAllRibbonKeyHash {
    size_t operator()(const EditAllRibbonKey& key) const;
};

// The entries of a stored element-list text: the wrappers that can be shown, tagged by stored
// order, the record read from each of them, and the stored JSON of each entry that cannot (not a
// wrapper, a kind without a view, element data the reader rejects). Text that is not a JSON array
// opens no elements. All logged.
struct LabelEntries {
    QList<EditRibbonBaseModel> wrappers;
    QList<RibbonModel> records; // of the wrappers, in their order
    QStringList unreadable;
};
LabelEntries decodeLabelEntries(const QString& ribbonData);

// One entry of a stored element list as read: its wrapper, tagged by stored order, when it is
// one, and the wrapper's record when the board can show it.
struct StoredEntry {
    std::optional<EditRibbonBaseModel> wrapper;
    std::optional<RibbonModel> record;
    QString why;    // why it is not shown
    QString stored; // the entry's JSON when it is not shown
};

// A stored element-list text parsed once for the whole way from the library to the board: its
// entries are counted before they are read, so that a label over the bound is refused without
// reading its elements, and then each is read once.
class StoredElementList {
public:
    // The most one element's stored text may hold, far above any real element (a table of the
    // most cells with text in each holds a few megabytes): one text of tens of megabytes froze
    // the window for seconds while it was laid out.
    static constexpr qsizetype kMaxElementBytes = 8 * 1024 * 1024;

    explicit StoredElementList(const QString& ribbonData);
    // Whether the text is a JSON array; else why not, as a log line.
    bool isList() const { return m_list.is_array(); }
    QString error() const;
    // The number of entries, readable or not; 0 when the list itself cannot be read.
    qsizetype size() const { return isList() ? qsizetype(m_list.size()) : 0; }
    // The size in bytes of the largest element's stored text, found without reading any.
    qsizetype largestElementBytes() const;
    // Reads every entry and lets go of the parsed text; an element past kMaxElementBytes is not
    // read, and kept as stored.
    QList<StoredEntry> takeEntries();

private:
    Json m_list;
    QString m_parseError;
};
// The entries the board opens, with the failures logged.
LabelEntries labelEntries(QList<StoredEntry> entries);
// The wrappers that can be shown.
QList<EditRibbonBaseModel> decodeLabelWrappers(const QString& ribbonData);
// The number of stored elements, readable or not; 0 when the list itself cannot be read.
qsizetype storedElementCount(const QString& ribbonData);

class EditAllRibbon : public state::Holder<EditAllRibbonState> {
public:
    explicit EditAllRibbon(EditAllRibbonKey key);

    // Queries.
    EditRibbonViews getLastState() { return state().views; }
    // By the given tags in their order, missing ones dropped; no tags: every view.
    EditRibbonViews getAllRibbonWidget(const QList<int>& tags);
    QList<EditRibbonBaseModel> getAllRibbonModel(const QList<int>& tags);
    std::shared_ptr<EditRibbonBaseWidget> getTapRibbon(int tag);
    std::optional<EditRibbonBaseModel> getTapRibbonModel(int tag);
    int getMaxTag();
    QRectF getLabelBgRect();
    QRectF getEffectivePrintingRect();
    QSizeF getEditorBoardSzie();
    bool isHalfInch();
    bool hasExcel();
    bool hasSerialOrExcel();
    // "[" wrappers joined by ", " "]", positions renumbered 0, 1, 2, …; "[]" for none. The
    // entries that could not be shown follow as they were stored.
    QString getRibbonData();
    // The stored entries of the label that could not be shown, carried through every save.
    void keepUnreadable(QStringList entries) { m_unreadable = std::move(entries); }
    // The records of `models` in their order, read with them: the first build makes the views
    // from them instead of reading every element again.
    void takeOpeningRecords(QList<RibbonModel> records) { m_openingRecords = std::move(records); }
    const QStringList& unreadable() const { return m_unreadable; }

    // Changes.
    // Appends new elements on top; 100 ms later selects them and, with recordAction, records a step.
    void addNewRibbon(const QList<EditRibbonBaseModel>& wrappers, bool isCopy = false, bool recordAction = true,
                      std::optional<QRectF> targetLabelBgRect = std::nullopt);
    void copyRibbon(const QList<int>& tags);
    void deleteRibbon(const QList<int>& tags, bool recordAction = true);
    void deleteAll();
    void reload();
    // Locks all when none is locked, else unlocks all; no tags: every element.
    void lockRibbon(const QList<int>& tags);
    void rotateRrbbon(const QList<int>& tags, double rotate = 90);
    void updateRibbonLocation(const QRectF& labelBgRect);
    void indexSerial(int index);

    // Selection.
    void updateTapRibbonUI(const EditRibbonViews& views, bool addMore = false, bool deleteSelect = false);
    void addSelectRibbonToData(const EditRibbonViews& views);
    void cleanSelectRibbonData() { selectRibbonData.clear(); }
    void deleteSelectRibbonToData(const EditRibbonViews& views);
    // Selects the elements whose frames lie wholly inside (right and bottom edges outside).
    void checkRibbonInRect(const QRectF& rect);
    // Moves every selected element by `delta`; false, and nothing moved, when one is locked.
    bool mulitSelectMove(const QPointF& delta);
    void doubleTapState2(const QList<int>& editTags, const QList<int>& doubleTapTags);
    // Leaves in-place editing and clears both records of the selection.
    void clearSelection();

    // Layer order, alignment and distribution; each records one step at once. Tags naming no
    // element are skipped; one tag aligns to the label, several to the group.
    void moveLayerUp(const QList<int>& tags);
    void moveLayerDown(const QList<int>& tags);
    void moveLayerTop(const QList<int>& tags);
    void moveLayerBottom(const QList<int>& tags);
    void moveToLeft(const QList<int>& tags);
    void moveToRight(const QList<int>& tags);
    void moveToTop(const QList<int>& tags);
    void moveToBottom(const QList<int>& tags);
    void moveToHorizontalCenter(const QList<int>& tags);
    void moveToVerticalCenter(const QList<int>& tags);
    void horizontalDivideLayer(const QList<int>& tags);
    void verticalDivideLayer(const QList<int>& tags, bool needRecord = true, bool needZeroSpaceVertical = false);

    // Mirrors the pictures among the tags (image files flipped on a worker, clip art and frames
    // by their flag), records one step and then calls `done`.
    void mirrorRibbon(const QList<int>& tags, std::function<void()> done = {});
    // The pictures of folder `from` that elements show are taken from folder `to`, where the
    // label's files were copied; no step is recorded.
    void movePictures(const QString& from, const QString& to);

    // Undo snapshots.
    // After `durationMilliseconds` records the selection, every element and the background.
    void record(std::optional<QString> bgColorImgStr = std::nullopt, qint64 durationMilliseconds = 0);
    // The undo step of an arrow key's move, `durationMilliseconds` after the last press of a burst.
    void recordArrowStep(qint64 durationMilliseconds);
    void updataRecordRibbons(const std::optional<QString>& bgColorImgStr, const QList<RibbonWrapperRef>& currentSelected,
                             bool isUndo, const QList<RibbonWrapperRef>& targetAll,
                             const QList<RibbonWrapperRef>& targetSelected);
    // The undo and redo commands: apply the neighbour snapshot, then clear the selection.
    bool undoRecord();
    bool redoRecord();

    const QString localUUID;
    const std::shared_ptr<const QList<EditRibbonBaseModel>> models;
    const QRectF labelBgRectOnlyInit;
    const std::optional<QString> bgColorImgStr;
    std::shared_ptr<EditRecord> recordProvider;
    EditRibbonViews selectRibbonData;

    // Set by the label board on each build.
    std::function<std::shared_ptr<EditTemplateViewModel>()> templateViewModelGetter;
    std::function<void(const QString&)> bgColorImgStrSetter;
    // Neighbours' services until their own holders exist: the canvas focus (true: give it back),
    // whether an element is bound to a spreadsheet column, and the guides' snapping of a drag.
    std::function<void(bool)> canvasFocus;
    std::function<bool(int tag)> ribbonHasBindExcel;
    // After an undo or redo has put every element back (its last step, 50 ms after the call).
    std::function<void()> onRecordRestored;
    std::function<void(const EditRibbonViews& all, const EditRibbonViews& selected, const QRectF& label, const QPointF& delta)>
        checkAlign;

protected:
    EditAllRibbonState build() override;

private:
    std::shared_ptr<EditRibbonBaseWidget> makeView(EditRibbonBaseModel wrapper, bool isCopy, const QRectF& anchor,
                                                   std::optional<RibbonModel> record = std::nullopt);
    EditRibbonViews makeViews(QList<EditRibbonBaseModel> wrappers, const QRectF& anchor);
    void publish(EditRibbonViews views);
    // Runs `action` after `delayMs` on this list, unless it has been disposed by then.
    void later(qint64 delayMs, std::function<void(EditAllRibbon&)> action);
    // Takes the arrows' waiting step now, when there is one.
    void takeArrowStep();
    void takeRecord(const std::optional<QString>& bgColorImgStr);
    QList<RibbonWrapperRef> currentWrappers(const EditRibbonViews& views);
    // After the label as it was opened has been restored: its snapshot takes the elements' own
    // wrappers in place of the file's text.
    void adoptRestoredOpening(const QList<RibbonWrapperRef>& restored);
    std::optional<QString> currentBackground();
    QRectF anchorForNewViews();
    // Renumbers the layer positions by list index, publishes and records.
    void publishLayers(EditRibbonViews views);
    void divideLayer(const QList<int>& tags, bool vertical, bool needRecord, bool needZeroSpace);
    void mirrorNext(std::shared_ptr<QList<int>> tags, std::function<void()> done);

    QStringList m_unreadable;
    QList<RibbonModel> m_openingRecords;
    // The opened label's snapshot once it holds the elements' own wrappers.
    std::weak_ptr<EditRecordNode> m_ownWritingOpening;

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    state::Subscription m_recordWatch;
    // The arrows' undo step, waiting for the end of a burst of presses.
    Timer m_arrowStep;
};

using EditAllRibbonFamily = state::Family<EditAllRibbonKey, EditAllRibbon, EditAllRibbonKeyHash>;
// One per open label, kept until its tab closes.
EditAllRibbonFamily& editAllRibbonProvider();
