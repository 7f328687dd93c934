/*
 * Runs one label through the print panel and brings back what CUPS received, job by job. print()
 * picks the queue for the resolution, waits for the panel to list it, prints, then reads each
 * job's PDF with pagePicture(), which leaves the extraction to the pdfimages tool. Each stage that
 * fails fills the problem text and returns at once, so later stages can rely on the earlier ones.
 */
#include "queue_print.h"

#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include "cups_test_queue.h"
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "print_panel_cups.h"
#include "printer/print_page_format.h"
#include "support/test_files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTransform>

namespace QueuePrint {

namespace {

// Blocks for up to 20 seconds and returns standard output only. A program that cannot start gives
// an empty string, not an error.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(20'000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QImage pagePicture(const QByteArray& pdf, int dpi, QString* why)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    writeFile(path, pdf);
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(u'\n', Qt::SkipEmptyParts);
    // pdfimages prints two heading lines before its entries, so three lines mean exactly one
    // picture; four lines are reported as 2 pictures.
    if (lines.size() != 3) {
        *why = QStringLiteral("the page holds %1 pictures, not one").arg(lines.size() - 2);
        return {};
    }
    // The object column is "[inline]" for a picture inside the page's content: counted from the end.
    const QStringList cols = lines[2].simplified().split(u' ');
    // The picture is laid a quarter dot short of its page's dots: its resolution reads a hair high.
    const auto near = [dpi](const QString& ppi) { return std::abs(ppi.toInt() - dpi) <= 1 + dpi / 100; };
    // Size and ratio are the last two columns, which puts x-ppi fourth and y-ppi third from the
    // end. The integer tolerance grows with the resolution: 3 at 203 dpi, so 200 to 206 pass, and
    // 7 at 600 dpi.
    if (cols.size() < 13 || !near(cols[cols.size() - 4]) || !near(cols[cols.size() - 3])) {
        *why = QStringLiteral("the page's picture is not at %1 dpi: ").arg(dpi) + lines[2].simplified();
        return {};
    }
    QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-png"), path, dir.filePath(QStringLiteral("img"))});
    const QImage picture(dir.filePath(QStringLiteral("img-000.png")));
    if (picture.isNull())
        *why = QStringLiteral("pdfimages wrote no picture");
    // The pixels are already in memory, so the temporary folder may go on return. A null picture
    // stays null through the conversion, which is what print() tests for.
    return picture.convertToFormat(QImage::Format_RGB32);
}

bool ensureQueues(QString* why)
{
    for (const int dpi : kDpis) {
        // Stops at the first resolution without a queue, so the reason names that one only.
        if (CupsTestQueue::queueAtDpi(dpi).isEmpty()) {
            if (why)
                *why = QStringLiteral("the %1-dpi queue cannot be added").arg(dpi);
            return false;
        }
    }
    return true;
}

Pages print(const TemplateModel& label, const std::optional<ExcelRibbonModel>& source, int dpi, FakeClock& clock,
            const QString& keepAs)
{
    Pages out;
    const QString queue = CupsTestQueue::queueAtDpi(dpi);
    if (queue.isEmpty()) {
        out.problem = QStringLiteral("no %1-dpi queue").arg(dpi);
        return out;
    }
    CupsJobNamedOutput names(QList<std::pair<QString, QString>>{{queue, CupsTestQueue::resolutionOption(dpi)}});
    PrintPanelCups::Rig rig;
    if (!rig.dbOpen) {
        out.problem = QStringLiteral("the database did not open");
        return out;
    }
    PrintPanelDeps deps = rig.deps(100);
    if (source)
        deps.fillRow = [](EditAllRibbon& list, int row) { EditAllRibbonExcel::indexExcelRow(list, row); };
    PrintTemplateDialog4 panel(label, false, source, deps);
    if (!PrintPanelCups::waitForPrinters(panel) || !panel.printers().updateCurrentPrint(queue)) {
        out.problem = QStringLiteral("the panel does not list ") + queue;
        return out;
    }
    if (source)
        panel.chooseRange(PrintRangeType::all);
    const std::optional<PrintReport> report = PrintPanelCups::print(panel, clock, PrintRoad::kPollMs, 120'000);
    if (!report) {
        out.problem = QStringLiteral("the print did not end");
        return out;
    }
    // Stored before the check below, so a caller can still read the report of a print that failed.
    out.report = *report;
    if (!report->ok()) {
        out.problem = report->problems.join(u';');
        return out;
    }
    // The queue's resolution alone does not prove what was drawn: a road at 300 dpi on the 203-dpi
    // queue ends here, before any PDF is read.
    if (panel.printer().road().dotsPerInch() != dpi) {
        out.problem = QStringLiteral("the road drew at %1 dpi").arg(panel.printer().road().dotsPerInch());
        return out;
    }
    // A rotation that turnDegrees() gives no value for counts as no turn.
    const int turn = PrintPageFormat::turnDegrees(label.rotation).value_or(0);
    for (const int id : rig.ids) {
        // A failure on a later job leaves the earlier pages in the result, so check the problem
        // text before using them.
        const std::optional<QByteArray> pdf = CupsTestQueue::takeOutput(id);
        if (!pdf) {
            out.problem = QStringLiteral("cups-pdf wrote nothing for job %1").arg(id);
            return out;
        }
        // Written before the picture is extracted, so the PDF is still there to look at when
        // extraction fails.
        if (!keepAs.isEmpty())
            writeFile(keepAs + QStringLiteral("-%1.pdf").arg(id), *pdf);
        QString why;
        const QImage fed = pagePicture(*pdf, dpi, &why);
        if (fed.isNull()) {
            out.problem = QStringLiteral("job %1: ").arg(id) + why;
            return out;
        }
        // Kept as the printer is fed it, before the turn back: for a label turned by 90 degrees
        // this PNG lies on its side, unlike the page returned.
        if (!keepAs.isEmpty())
            fed.save(keepAs + QStringLiteral("-%1.png").arg(id));
        out.pages.append(fed.transformed(QTransform().rotate(-turn)));
    }
    return out;
}

} // namespace QueuePrint

void QueuePrint::QueuePrintTest::SetUp()
{
    RibbonViewModels::registerAll();
    QString why;
    // A skip raised in SetUp keeps the test's body from running, so a machine without the queues
    // reports skipped tests, not failures.
    if (!ensureQueues(&why))
        GTEST_SKIP() << why.toStdString() << " (scripts/cups-test-queue.sh starts CUPS)";
}
