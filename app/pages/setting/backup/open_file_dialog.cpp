/*
 * Asks through Qt's file dialog, turning its empty cancel result into nullopt.
 */
#include "pages/setting/backup/open_file_dialog.h"

#include <QFileDialog>

std::optional<QString> QtOpenFileDialog::askPath()
{
    const QString path = QFileDialog::getOpenFileName(m_parent);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
