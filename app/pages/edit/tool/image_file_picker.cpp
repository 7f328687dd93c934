/*
 * Builds a picker that opens a file dialog and returns the chosen path with its file name, or
 * nothing when the user cancels.
 */
#include "pages/edit/tool/image_file_picker.h"

#include "l10n/localize.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

ImageTool::FilePicker imageFilePicker(QWidget* parent)
{
    // The picker may outlive the widget; the pointer then reads null and the active window takes
    // its place.
    QPointer<QWidget> owner = parent;
    return [owner]() -> std::optional<ImageTool::PickedFile> {
        QWidget* over = owner ? owner->window() : QApplication::activeWindow();
        const QString path =
            QFileDialog::getOpenFileName(over, QString(), QString(), imageFileFilter());
        if (path.isEmpty())
            return std::nullopt;
        return ImageTool::PickedFile{path, QFileInfo(path).fileName()};
    };
}

QString imageFileFilter()
{
    return keyLookup(QStringLiteral("imageFiles")) + QStringLiteral(" (*.jpg *.png *.jpeg)");
}
