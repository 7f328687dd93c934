#pragma once
// The actions of one editor board that store its label or hand it on: the save prompt before
// the tab closes, saving with a thumbnail, saving under a new name in a new tab, the PNG, JPEG
// and PDF exports, and opening the print panel (one at a time).
#include "pages/edit/label_export/label_exporter.h"
#include "pages/edit/provider/save/editor_label_save.h"
#include "pages/edit/top_tool/editor_board_services.h"

#include <QPointer>

#include <memory>

class EditorBoard;
class EditorBoardModel;

class EditorBoardActions : public std::enable_shared_from_this<EditorBoardActions> {
public:
    using Callback = LabelExporter::Callback;
    static constexpr const char* kPrintTag = "printTemplate";
    static constexpr const char* kSaveAsTag = "saveAsNewTemplate";
    static constexpr qint64 kCloseAfterSaveMs = 300;
    static constexpr qint64 kSaveAsSettleMs = 200;

    // Plugs the save prompt into the closing of the board's tab while the actions live.
    static std::shared_ptr<EditorBoardActions> create(EditorBoard& board, EditorBoardServices services);
    ~EditorBoardActions();

    // Before the tab closes: false when nothing is unsaved, else shows the prompt and gives true.
    // `settled` hears how the prompt ended: true once the tab closed (saved or not), false when
    // the tab stays (cancelled, put away without an answer, or the save failed).
    bool checkNeedSave(std::function<void(bool closed)> settled = {});
    void saveTemplate(Callback afterCapture, Callback beforeCapture, EditTemplateViewModelSaveEX::SaveDone done = {});
    void printTemplate();
    // Asks for a name, then saves the label as a new one and opens that in place of this tab.
    void saveAsNewTemplate();
    void saveAsImage(bool isJpg, LabelExporter::Done done = {});
    void saveAsPDF(LabelExporter::Done done = {});

    const EditorBoardServices& services() const { return m_services; }

private:
    EditorBoardActions(EditorBoard& board, EditorBoardServices services);
    EditorLabelSaveParts saveParts();
    LabelSaveContext saveContext() const;
    LabelExporter exporter();
    void saveAsNewLabel(const QString& name);

    QPointer<EditorBoard> m_board;
    std::shared_ptr<EditorBoardModel> m_model;
    EditorBoardServices m_services;
};
