#pragma once
// Storing the document of a holder as a label: its folder (template.json, preview.png and its
// pictures) and its database record. Saves run one at a time; the files are written before the
// record, each through a temporary file, and a failure is reported and leaves the old label.
#include "pages/edit/provider/edit_template_view_model.h"
#include "pages/edit/provider/save/label_save_context.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace EditTemplateViewModelSaveEX {

struct SaveRequest {
    // The element list's text; without it the document keeps the text it has.
    std::optional<QString> ribbonData;
    // PNG of the label rectangle at one pixel per printer dot; its corners are rounded here.
    std::optional<QByteArray> imageData;
    // Saves a new label under this name, leaving the open one as it was.
    std::optional<QString> newName;
    // The same picture not yet encoded, from the editor's own capture; it saves an encode and a
    // decode of a picture that may be thousands of pixels wide. Used instead of imageData.
    std::optional<QImage> picture;
};

struct SaveResult {
    std::optional<TemplateModel> model;
    QString error;
    // The folder the saved label's files were copied from, and its own they were copied into:
    // its pictures are those of its own folder now.
    struct MovedFolder {
        QString from;
        QString to;
    };
    std::optional<MovedFolder> picturesMoved;
    bool ok() const { return model.has_value(); }
};
using SaveDone = std::function<void(const SaveResult&)>;

// The label's folder, created with its parents. Without `directoryName` the document's own
// folder name is used, and a document without one is given a fresh one.
QString getDirPath(EditTemplateViewModel& holder, const LabelSaveContext& context, const QString& directoryName = {},
                   bool isHistory = false);

// The label's folder under the program's own label root, created; empty while the data folders
// are not set up, so that nothing is ever written at the file system's root.
QString getDirPath(EditTemplateViewModel& holder);

// Saves the open document as a local label; a print-history entry or a new name makes a new
// label, which becomes the holder's document.
void saveTemplateToDB(std::shared_ptr<EditTemplateViewModel> holder, SaveRequest request, SaveDone done,
                      LabelSaveContext context = defaultLabelSaveContext());

// Stores a print-history copy of the printed document; the holder is not changed.
void saveTemplateHistoyToDB(std::shared_ptr<EditTemplateViewModel> holder, std::optional<QByteArray> preview,
                            qint64 copies, const QString& printerName, SaveDone done = {},
                            LabelSaveContext context = defaultLabelSaveContext());

// Duplicates the local label under `newName`, its folder's files included.
void copyTemplateToDB(std::shared_ptr<EditTemplateViewModel> holder, const QString& newName, SaveDone done = {},
                      LabelSaveContext context = defaultLabelSaveContext());

} // namespace EditTemplateViewModelSaveEX
