/*
 * Keeps the list of open boards, the shown label's name and the current board in step while tabs
 * are opened, tapped, renamed and closed. Opening and tapping set the shown label, make its board
 * current and then publish the localUUID. Closing picks a neighbour where needed, publishes it at
 * once and repeats the selection later through a delayed tap.
 */
#include "pages/edit/provider/edit_all_editor_board_view_model.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"

void EditAllEditorBoardViewModel::addEditorModel(const TemplateModel& document, std::optional<ExcelRibbonModel> excel,
                                                 std::optional<LabelEntries> entries)
{
    const QSizeF size = homeSize ? homeSize() : QSizeF();
    auto board = std::make_shared<EditorBoardModel>(size, std::move(excel), document, std::move(entries));
    m_shownLabel = document.localUUID;
    m_boards.append(board);
    // The board must already be in the list, because this call looks it up there and changes
    // nothing when it is not found.
    showLabelEditBoard(document.localUUID);
    setState(document.localUUID);
}

void EditAllEditorBoardViewModel::showLabelEditBoard(const QString& localUUID)
{
    auto board = boardOf(localUUID);
    if (!board)
        return;
    m_current = EditCurrentLabelProviderModel{localUUID, board};
    // Re-emit the selection of the board shown now, whichever board is shown when it fires.
    std::weak_ptr<EditTapRibbonViewModel> selection = board->tapRibbonProvider;
    // The weak pointer keeps the timer from prolonging the holder's life; if the board goes within
    // the 200 ms, nothing is emitted.
    appClock().schedule(200, [selection] {
        if (auto holder = selection.lock(); holder && !holder->disposed())
            holder->notice();
    });
}

void EditAllEditorBoardViewModel::tapShowEditor(const QString& localUUID, qint64 templateId)
{
    auto board = getLabelEditBoard(localUUID, templateId);
    if (!board)
        board = boardOf(localUUID);
    if (!board)
        return;
    // A call with only a templateId has an empty localUUID, so the name to publish is taken from
    // the board that was found.
    const QString shown = localUUID.isEmpty() ? board->templateModel().localUUID : localUUID;
    m_shownLabel = shown;
    showLabelEditBoard(shown);
    setState(shown);
}

std::shared_ptr<EditorBoardModel> EditAllEditorBoardViewModel::getLabelEditBoard(const QString& localUUID, qint64 templateId)
{
    for (const auto& board : m_boards) {
        if (board->getLastState().localUUID == localUUID)
            return board;
    }
    if (templateId == 0)
        return nullptr;
    for (const auto& board : m_boards) {
        // A board without a localTemplateID compares as -1 and so matches no positive id.
        if (board->getLastState().localTemplateID.value_or(-1) == templateId)
            return board;
    }
    return nullptr;
}

std::shared_ptr<EditorBoardModel> EditAllEditorBoardViewModel::boardOf(const QString& localUUID) const
{
    const int i = indexOfBoard(localUUID);
    return i < 0 ? nullptr : m_boards[i];
}

// The two passes stay separate so that an opening localUUID anywhere in the list wins over a live
// match on an earlier board.
int EditAllEditorBoardViewModel::indexOfBoard(const QString& localUUID) const
{
    for (int i = 0; i < m_boards.size(); ++i) {
        if (m_boards[i]->templateModel().localUUID == localUUID)
            return i;
    }
    // A label saved under a new localUUID while open is asked for by its live one.
    for (int i = 0; i < m_boards.size(); ++i) {
        if (m_boards[i]->getLastState().localUUID == localUUID)
            return i;
    }
    return -1;
}

void EditAllEditorBoardViewModel::switchTo(QString localUUID)
{
    setState(QStringLiteral("-1"));
    setState(localUUID);
}

void EditAllEditorBoardViewModel::closeEditoBoard(const QString& localUUID, std::optional<int> index, bool skipTipsSave)
{
    const int a = indexOfBoard(localUUID);
    if (a < 0) {
        // Closing another tab in its place would close a label without asking and lose its work.
        llog().w(QStringLiteral("close of a label that is not open: ") + localUUID
                 + (index ? QStringLiteral(" at ") + QString::number(*index) : QString()));
        return;
    }
    const int b = indexOfBoard(m_shownLabel);
    // A copy of the shared pointer, so the board outlives its removal from the list and can still
    // be invalidated at the end.
    const auto board = m_boards[a];
    if (!skipTipsSave) {
        const bool asked = checkNeedSave ? checkNeedSave(*board) : board->checkNeedSave && board->checkNeedSave();
        if (asked)
            return;
    }
    if (m_boards.size() == 1) {
        m_boards.removeAt(a);
        // Nothing is shown any more; a closed board must not stay the current one.
        m_current.reset();
        m_shownLabel = QStringLiteral("-1");
        setState(QStringLiteral("-1"));
        if (showHome)
            showHome(true);
        board->invalidate();
        return;
    }
    const int n = int(m_boards.size());
    // Chosen before the removal, while the indexes still fit the list. With tabs A, B, C and B
    // shown, closing B gives a = b = 1, which is not the last index 2, so C follows; closing C
    // while it is shown goes back to B.
    QString next = m_shownLabel;
    // The tabs know a board by its live localUUID, which a save in place may have changed.
    if (a == b && a != n - 1)
        next = m_boards[a + 1]->getLastState().localUUID;
    else if (a == n - 1)
        next = m_boards[a - 1]->getLastState().localUUID;
    m_boards.removeAt(a);
    m_shownLabel = next;
    // Until the delayed tap, the next label's board is the current one, never the closed one.
    if (m_current && m_current->board == board)
        m_current = EditCurrentLabelProviderModel{next, boardOf(next)};
    switchTo(next);
    std::weak_ptr<bool> alive = m_alive;
    // m_shownLabel is read when the timer fires, so a tab opened or tapped within the 300 ms is
    // the one selected. The weak m_alive drops the call once this object is gone.
    appClock().schedule(300, [this, alive] {
        if (alive.lock())
            tapShowEditor(m_shownLabel);
    });
    board->invalidate();
}

void EditAllEditorBoardViewModel::renameOpenLabel(const TemplateModel& label, const QString& name)
{
    bool renamed = false;
    for (const auto& board : m_boards) {
        TemplateModel live = board->getLastState();
        // An empty folder name or an id of 0 identifies nothing, so two labels lacking both are
        // not taken for the same one.
        const bool sameFolder = !label.localDirectoryName.isEmpty() && live.localDirectoryName == label.localDirectoryName;
        const bool sameRecord = label.id != 0 && live.id == label.id;
        if (!sameFolder && !sameRecord)
            continue;
        live.name = name;
        // live is a copy, so the new name reaches the board only through this call.
        board->templateViewModelProvider->updateModel(live);
        renamed = true;
    }
    // The tab strip shows the names.
    if (renamed)
        refreshUI();
}

void EditAllEditorBoardViewModel::refreshUI()
{
    // Copied first, because switchTo overwrites the state with "-1" before it sets the value
    // again.
    const QString shown = state();
    switchTo(shown);
}

QList<TemplateModel> EditAllEditorBoardViewModel::getAllEditorModel()
{
    QList<TemplateModel> documents;
    for (const auto& board : m_boards)
        documents.append(board->getLastState());
    return documents;
}

state::Single<EditAllEditorBoardViewModel>& editAllEditorBoardViewModelProvider()
{
    static state::Single<EditAllEditorBoardViewModel> single([] { return std::make_shared<EditAllEditorBoardViewModel>(); });
    return single;
}
