#pragma once
// The editor's save of its open label: capture the label with the printable area hidden, save
// it, and only then count the label as saved. A failed save keeps the unsaved mark and says why.
#include "pages/edit/provider/save/edit_template_view_model_save_ex.h"

#include <QImage>

#include <functional>
#include <memory>

struct EditorLabelSaveParts {
    std::shared_ptr<EditTemplateViewModel> document;
    std::function<QString()> ribbonData;        // the element list's text
    std::function<void()> cancelTap;            // clears the selection
    std::function<QImage()> captureLabel;       // the label rectangle at one pixel per dot
    std::function<bool()> isChanged;            // the undo record's unsaved mark
    std::function<void(bool)> setChanged;
    std::function<void(const QString&)> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> toast;  // a message key or a plain text
    // The label went into a folder of its own (saved from the print history): the open elements
    // show the pictures copied there from folder `from`.
    std::function<void(const QString& from, const QString& to)> movePictures;
};

// Before a tab closes: false when nothing is unsaved; otherwise shows the save prompt and
// gives true (the caller then stops closing).
bool checkNeedSave(const EditorLabelSaveParts& parts, const std::function<void()>& showPrompt);

// beforeCapture raises the capture flag, afterCapture lowers it. `done` hears the result.
void saveEditorLabel(const EditorLabelSaveParts& parts, std::function<void()> afterCapture,
                     std::function<void()> beforeCapture, EditTemplateViewModelSaveEX::SaveDone done = {},
                     LabelSaveContext context = defaultLabelSaveContext());
