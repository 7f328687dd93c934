/*
 * Carries out the editor's keyboard commands on the board that is current when the key is pressed,
 * and does nothing when there is none. Commands on selected elements take the selection from the
 * board's tapRibbonProvider and mostly leave the change to its allRibbonProvider. Copy, cut and
 * paste go through the workspace's clipboard, so elements can be carried from one tab to another.
 * Zooming only computes the new factor and returns it, and saving runs through a function supplied
 * by the caller.
 */
#include "pages/edit/provider/edit_all_editor_board_view_model_keyboard.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "pages/edit/provider/edit_template_save_view_model.h"

#include <QStringList>

namespace EditAllEditorBoardViewModelKeyboard {

namespace {

// Tests both the shown name and the current board, so a command that passes may use
// currentEditorBoard() without a null check of its own.
bool labelShown(EditAllEditorBoardViewModel& workspace)
{
    return workspace.shownLabel() != QLatin1String("-1") && workspace.currentEditorBoard();
}

QString tagsText(const QList<int>& tags)
{
    QStringList parts;
    for (int tag : tags)
        parts << QString::number(tag);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The selection's wrappers, or every element's when nothing is selected.
QList<EditRibbonBaseModel> copied(EditorBoardModel& board)
{
    return board.allRibbonProvider->getAllRibbonModel(board.tapRibbonProvider->getTapRibbosTags());
}

// The pointers lead into the record they were taken from: they are valid only while that record
// lives and keeps its kind, and writing through them changes it.
struct StyleFlags {
    bool* bold = nullptr;
    bool* italic = nullptr;
    bool* underline = nullptr;
};

// The style flags of a text, date-time or serial record; none for other kinds.
std::optional<StyleFlags> styleFlags(RibbonModel& model)
{
    return std::visit(
        [](auto& m) -> std::optional<StyleFlags> {
            using M = std::decay_t<decltype(m)>;
            // The three kinds share these member names; if constexpr discards the branch for the
            // others, which would not need to have such members to compile.
            if constexpr (std::is_same_v<M, TextRibbonModel> || std::is_same_v<M, TimeRibbonModel>
                          || std::is_same_v<M, SerialRibbonModel>)
                return StyleFlags{&m.isBold, &m.isObliqueness, &m.isUnderline};
            else
                return std::nullopt;
        },
        model);
}

} // namespace

std::optional<double> zoomTemplate(EditAllEditorBoardViewModel& workspace, bool zoomIn, std::optional<double> scale)
{
    const auto board = workspace.currentEditorBoard();
    if (!board)
        return std::nullopt;
    EditorBoardZoom& zoom = *board->boardZoomProvider;
    const double current = zoom.state();
    // A given scale multiplies the current zoom and zoomIn is then ignored: 2.0 with a scale of
    // 1.5 gives 3.0 before the limits apply. Without a scale the zoom moves by one kZoomStep up or
    // down.
    double next = scale ? current * *scale : current + (zoomIn ? kZoomStep : -kZoomStep);
    if (next > zoom.maxZoom())
        next = zoom.maxZoom();
    // Written as a negation so that a NaN, for which every comparison is false, also ends at the
    // minimum.
    if (!(next >= zoom.minZoom()))
        next = zoom.minZoom();
    return next;
}

void selectRibbonMoveLRTD(EditAllEditorBoardViewModel& workspace, double dx, double dy)
{
    const auto board = workspace.currentEditorBoard();
    if (!board)
        return;
    const QList<int> tags = board->tapRibbonProvider->getTapRibbosTags();
    if (tags.isEmpty())
        return;
    const auto list = board->allRibbonProvider;
    const EditRibbonViews views = list->getAllRibbonWidget(tags);
    if (views.isEmpty())
        return;
    // All frames shift by the same dx and dy, so the selected elements keep their distances to one
    // another.
    for (const auto& view : views) {
        EditRibbonLocationModel frame = view->localtionViewModel()->getLastState();
        frame.x += dx;
        frame.y += dy;
        view->localtionViewModel()->setState(frame);
    }
    // One step for the presses of a burst, on the list of the board the key was pressed on.
    list->recordArrowStep(kArrowRecordDelayMs);
}

void cancelSelectRibbon(EditAllEditorBoardViewModel& workspace)
{
    if (const auto board = workspace.currentEditorBoard())
        board->allRibbonProvider->clearSelection();
}

void deleteSelectRibbon(EditAllEditorBoardViewModel& workspace)
{
    const auto board = workspace.currentEditorBoard();
    if (!board)
        return;
    const QList<int> tags = board->tapRibbonProvider->getTapRibbosTags();
    if (!tags.isEmpty())
        board->allRibbonProvider->deleteRibbon(tags);
}

void redoAndUndo(EditAllEditorBoardViewModel& workspace, bool undo)
{
    const auto board = workspace.currentEditorBoard();
    if (!board)
        return;
    EditAllRibbon& list = *board->allRibbonProvider;
    if (undo) {
        list.undoRecord();
        return;
    }
    if (list.recordProvider && list.recordProvider->hasRedo()) {
        const auto& nodes = list.recordProvider->state().nodes;
        // The node after the current one is logged before redoRecord runs. The range test keeps
        // nodes.at() inside the list: with three nodes and currentIndex 1, node 2 is read.
        const int next = list.recordProvider->currentIndex + 1;
        if (next >= 0 && next < nodes.size())
            llog().d(QStringLiteral("bgColorImgStr  :") + nodes.at(next)->bgColorImgStr.value_or(QString()));
    }
    list.redoRecord();
}

void rotationSelectRibbon(EditAllEditorBoardViewModel& workspace)
{
    const auto board = workspace.currentEditorBoard();
    if (!board)
        return;
    const QList<int> tags = board->tapRibbonProvider->getTapRibbosTags();
    if (!tags.isEmpty())
        board->allRibbonProvider->rotateRrbbon(tags);
}

void keyboardTextStyleRibbon(EditAllEditorBoardViewModel& workspace, bool bold, bool italic, bool underline)
{
    if (!labelShown(workspace))
        return;
    const auto board = workspace.currentEditorBoard();
    EditAllRibbon& list = *board->allRibbonProvider;
    QList<std::shared_ptr<EditRibbonBaseWidget>> kept;
    for (const RibbonTag& entry : board->tapRibbonProvider->getTapRibbosTagModel()) {
        if (entry.ribbonType != RibbonType::text && entry.ribbonType != RibbonType::time && entry.ribbonType != RibbonType::serial)
            continue;
        // The views are gathered once so that both passes below work on the same elements; a tag
        // without a view is passed over.
        if (auto view = list.getTapRibbon(entry.tag))
            kept.append(view);
    }
    // One target is decided for the whole selection: it becomes true as soon as an element lacks a
    // requested style. With one bold and one plain text, bold makes both bold; pressed again, it
    // finds none lacking, target stays false and both turn plain.
    bool target = false;
    for (const auto& view : kept) {
        RibbonModel model = view->ribbonViewModel->getLastState();
        const auto flags = styleFlags(model);
        if (!flags)
            continue;
        if ((bold && !*flags->bold) || (italic && !*flags->italic) || (underline && !*flags->underline))
            target = true;
    }
    bool changed = false;
    for (const auto& view : kept) {
        RibbonModel model = view->ribbonViewModel->getLastState();
        const auto flags = styleFlags(model);
        if (!flags)
            continue;
        if (bold)
            *flags->bold = target;
        if (italic)
            *flags->italic = target;
        if (underline)
            *flags->underline = target;
        // The flags were changed in a local copy of the record, so the element sees them only
        // through this call; styles that were not requested go back with their old values.
        view->ribbonViewModel->updateModel(model);
        changed = true;
    }
    // A style change is an edit like any other: it can be undone and the save prompt sees it.
    if (changed)
        list.record();
}

void keyboardSelectAllRibbon(EditAllEditorBoardViewModel& workspace)
{
    if (!labelShown(workspace))
        return;
    EditAllRibbon& list = *workspace.currentEditorBoard()->allRibbonProvider;
    // Spreadsheet elements are not drawn and never selected.
    EditRibbonViews views = list.getLastState();
    // views is a separate list, so removing entries narrows the selection and leaves the label's
    // elements alone.
    views.removeIf([](const auto& view) { return view->typeEnum() == RibbonType::excel; });
    list.updateTapRibbonUI(views, false);
}

void keyboardLockRibbon(EditAllEditorBoardViewModel& workspace)
{
    if (!labelShown(workspace))
        return;
    const auto board = workspace.currentEditorBoard();
    // Read before the lock call, so the log names the tags the command was given.
    const QList<int> tags = board->tapRibbonProvider->getTapRibbosTags();
    board->allRibbonProvider->lockRibbon(tags);
    llog().d(QStringLiteral("快捷键 元素解锁/锁定 选中元素：") + tagsText(tags) + QStringLiteral(" "));
}

void keyboardCopyOrCutRibbon(EditAllEditorBoardViewModel& workspace, bool isCut)
{
    if (!labelShown(workspace))
        return;
    const auto board = workspace.currentEditorBoard();
    workspace.clipboard = copied(*board);
    QStringList tags;
    for (const auto& wrapper : workspace.clipboard)
        tags << QString::number(wrapper.tag);
    llog().d(QStringLiteral("快捷键复制选中元素：") + tags.join(QStringLiteral(", ")) + QStringLiteral(" "));
    // The deletion comes after the clipboard is filled, because the elements must still be in the
    // label when they are copied.
    if (isCut)
        board->allRibbonProvider->deleteRibbon(board->tapRibbonProvider->getTapRibbosTags());
}

void keyboardPasteRibbon(EditAllEditorBoardViewModel& workspace)
{
    if (!labelShown(workspace) || workspace.clipboard.isEmpty())
        return;
    const auto board = workspace.currentEditorBoard();
    // A copy of its own, because the clipboard is cleared below and the delayed call may have to
    // put these elements back.
    const QList<EditRibbonBaseModel> pasted = workspace.clipboard;
    board->allRibbonProvider->addNewRibbon(pasted, true);
    llog().d(QStringLiteral("快捷键粘贴 元素 "));
    // The clipboard stays empty until the refill unless something is copied meanwhile, so a second
    // paste within the delay returns at the first test.
    workspace.clipboard.clear();
    // The copies are selected 100 ms after the paste; then they become the clipboard, so that
    // the next paste lands one offset further. The refill reads the board pasted into, even
    // when another tab is shown by then; when that tab has closed, the clipboard is given back.
    std::weak_ptr<EditorBoardModel> target = board;
    std::weak_ptr<EditAllRibbon> targetList = board->allRibbonProvider;
    // Captured as a plain pointer, so the workspace must outlive the delay; the one from
    // editAllEditorBoardViewModelProvider lives for the whole run.
    EditAllEditorBoardViewModel* space = &workspace;
    appClock().schedule(kPasteRefillDelayMs, [space, target, targetList, pasted] {
        const auto pastedInto = target.lock();
        const auto list = targetList.lock();
        if (!pastedInto || !list || list->disposed() || !pastedInto->allRibbonProvider) {
            // Given back only if still empty, so that elements copied during the delay are kept.
            if (space->clipboard.isEmpty())
                space->clipboard = pasted;
            return;
        }
        space->clipboard = copied(*pastedInto);
    });
}

void closeTemplate(EditAllEditorBoardViewModel& workspace)
{
    // Passing false for skipTipsSave lets the save prompt be asked first; if it opens, the tab
    // stays.
    if (const auto board = workspace.currentEditorBoard())
        workspace.closeEditoBoard(board->templateModel().localUUID, std::nullopt, false);
}

void saveTemplate(const BoardSave& save)
{
    if (!save)
        return;
    // The first callback raises the saving flag and the second lowers it. Each reads the provider
    // when it is called, so nothing changes here until save calls them.
    save([] { editTemplateSaveViewModelProvider().read()->set(true); },
         [] { editTemplateSaveViewModelProvider().read()->set(false); });
}

} // namespace EditAllEditorBoardViewModelKeyboard
