#pragma once
// The open label tabs of the application: one board per open label in opening order, which one
// is shown ("-1": none, the home pages), and the element clipboard shared by all tabs.
#include "pages/edit/provider/editor_board_model.h"
#include "shared/state/family.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct EditCurrentLabelProviderModel {
    QString localUUID;
    std::shared_ptr<EditorBoardModel> board;
};

class EditAllEditorBoardViewModel : public state::Holder<QString> {
public:
    // The most elements a label may have to open in the editor, far above any real label; the
    // board, its views and their holders cost memory per element.
    static constexpr qsizetype kMaxLabelElements = 50000;

    // `entries`: the document's element list as the caller has just read it (EditorBoardModel).
    void addEditorModel(const TemplateModel& document, std::optional<ExcelRibbonModel> excelRibbonModel = std::nullopt,
                        std::optional<LabelEntries> entries = std::nullopt);
    void tapShowEditor(const QString& localUUID, qint64 templateId = 0);
    // By the live documents: the localUUID, else (templateId not 0) the localTemplateID.
    std::shared_ptr<EditorBoardModel> getLabelEditBoard(const QString& localUUID, qint64 templateId = 0);
    // The board of one tab by the localUUID it was opened with (the one the tabs are named by),
    // or by its live one; none when no tab has it.
    std::shared_ptr<EditorBoardModel> boardOf(const QString& localUUID) const;
    // Closes the tab of exactly this label (by its opening or its live localUUID), or nothing.
    void closeEditoBoard(const QString& localUUID, std::optional<int> index = std::nullopt, bool skipTipsSave = true);
    std::shared_ptr<EditorBoardModel> currentEditorBoard() const { return m_current ? m_current->board : nullptr; }
    void refreshUI();
    // A label renamed in the library (by its folder, or its service id when it has one): its
    // open tab takes the new name, so that a later save of the tab keeps it.
    void renameOpenLabel(const TemplateModel& label, const QString& name);
    QList<TemplateModel> getAllEditorModel();

    const QList<std::shared_ptr<EditorBoardModel>>& boards() const { return m_boards; }
    const QString& shownLabel() const { return m_shownLabel; }

    QList<EditRibbonBaseModel> clipboard;

    // The home shell's services until they exist: the size of the home area, showing the home
    // pages (true) or the editor, and the save prompt (true: it is open, the close waits; none:
    // the board's own prompt).
    std::function<QSizeF()> homeSize;
    std::function<void(bool)> showHome;
    std::function<bool(EditorBoardModel&)> checkNeedSave;

protected:
    QString build() override { return QStringLiteral("-1"); }

private:
    void showLabelEditBoard(const QString& localUUID);
    int indexOfBoard(const QString& localUUID) const;
    // Publishes even when the value stays, by passing through "-1".
    void switchTo(QString localUUID);

    QString m_shownLabel = QStringLiteral("-1");
    std::optional<EditCurrentLabelProviderModel> m_current;
    QList<std::shared_ptr<EditorBoardModel>> m_boards;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Lives for the whole run.
state::Single<EditAllEditorBoardViewModel>& editAllEditorBoardViewModelProvider();
