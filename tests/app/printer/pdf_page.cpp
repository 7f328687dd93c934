/*
 * Writes the PDF to a temporary folder, has pdftoppm draw it there and loads the resulting PNG
 * before the folder is removed on return.
 */
#include "pdf_page.h"

#include "support/test_files.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

QImage firstPdfPage(const QByteArray& pdf, const QString& keepAs, int dpi)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    writeFile(path, pdf);
    // With -singlefile the tool draws one page and names it p.png, without a page number.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                   QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("p"))});
    if (!keepAs.isEmpty())
        QFile::copy(dir.filePath(QStringLiteral("p.png")), keepAs);
    return QImage(dir.filePath(QStringLiteral("p.png")));
}
