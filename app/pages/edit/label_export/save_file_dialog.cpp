/*
 * Asks through Qt's save dialog and turns the empty string it returns on cancel into nothing.
 */
#include "pages/edit/label_export/save_file_dialog.h"

#include <QFileDialog>

std::optional<QString> QtSaveFileDialog::askPath(const QString& suggestedName, const QString& filter)
{
    const QString path = QFileDialog::getSaveFileName(m_parent, QString(), suggestedName, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
