#pragma once
// Prints a label through the real print panel to the cups-pdf queue of the test set-up at one
// resolution (203, 300 or 600 dpi), and gives back every job's page as the printer gets its
// dots: the picture inside the PDF cups-pdf wrote, at that resolution, turned back upright.
// The picture is taken from the PDF rather than drawn from its page: cups-pdf cuts the page to
// whole points and centres what it holds on it, a shift by a fraction of a dot that no printer
// makes and that would resample every picture drawn from that page.
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "printer/print_report.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

class FakeClock;

namespace QueuePrint {

inline constexpr int kDpis[] = {203, 300, 600};

struct Pages {
    QList<QImage> pages;  // in job order, upright: one pixel per printer dot
    PrintReport report;
    QString problem;      // why the print or a page went wrong; empty when all came back
};

// The one picture a printed page holds, as it lies in the PDF; null (and why) when the page
// holds another number of pictures or its picture is not at `dpi`.
QImage pagePicture(const QByteArray& pdf, int dpi, QString* why);
// The queues at every resolution of kDpis; false (and the reason) when one cannot be added.
bool ensureQueues(QString* why);
// `source`: the spreadsheet the label is bound to, its rows filled into the bound elements.
// `keepAs`: when named, each job's PDF and page are kept there ("-<job>.pdf", "-<job>.png").
Pages print(const TemplateModel& label, const std::optional<ExcelRibbonModel>& source, int dpi, FakeClock& clock,
            const QString& keepAs = {});

// A test that prints through the queues: the renderers registered, and skipped when the
// queues cannot be had.
class QueuePrintTest : public ::testing::Test {
protected:
    void SetUp() override;
};

} // namespace QueuePrint
