// Codes drawn at one printer dot a module, printed through the real print panel to cups-pdf
// queues at 203, 300 and 600 dpi, and read from the picture inside the PDF the queue wrote,
// drawn at the queue's own resolution: every bar of the code reaches the page, whatever the
// label's size and the code's place, and the smallest code of each kind the print accepts scans.
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include "code/code_reader.h"
#include "pages/edit/provider/ribbon/code/code_grid.h"
#include "print_panel_labels.h"
#include "queue_print.h"
#include "support/fake_clock.h"
#include "tool/barcode/barcode_tool.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PrintPanelLabels;

namespace {

std::shared_ptr<const CodeGrid::Symbol> barsOf(BarcodeEncodingType type, const QString& content)
{
    return CodeGrid::linear(type, BarcodeTool::validContentFliter(type, content));
}

int darkRuns(const CodeGrid::Symbol& symbol)
{
    int runs = 0;
    for (int x = 0; x < symbol.columns; ++x)
        runs += symbol.at(x, 0) && (x == 0 || !symbol.at(x - 1, 0));
    return runs;
}

// Bars met along the row `y` of the picture.
int darkRuns(const QImage& picture, int y)
{
    int runs = 0;
    bool inBar = false;
    for (int x = 0; x < picture.width(); ++x) {
        const bool dark = qGray(picture.pixel(x, y)) < 128;
        runs += dark && !inBar;
        inBar = dark;
    }
    return runs;
}

// The frame of a code of `type` at `modules` dots a module on a printer of `dpi`, in mm: the
// modules and quiet zones, and one dot and a half to spare for where the frame's edges fall.
double frameMm(const CodeGrid::Symbol& symbol, int modules, int dpi)
{
    return ((symbol.columns + 2.0 * symbol.quiet) * modules + 1.5) * 25.4 / dpi;
}

struct Row {
    const char* name;
    double labelW;
    double labelH;
    BarcodeEncodingType type;
    QString content;
    QRectF codeMm;  // empty: sized at one dot a module and placed at an uneven place
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> list = [] {
        std::vector<Row> rows = {
            // The stored label that printed 59 of its 60 bars at 300 dpi.
            {"Code 39 at 20 x 10 mm on 40 x 15 mm", 40, 15, BarcodeEncodingType::code39, "1234567890", {10, 2.5, 20, 10}},
            // 89 of its 90 dots at 300 dpi.
            {"Code 128 at 12 x 6 mm on 20 x 10 mm", 20, 10, BarcodeEncodingType::code128, "1234567890", {4, 2, 12, 6}},
        };
        for (const double w : {20.0, 25.4, 50.0, 62.0, 100.3})
            rows.push_back({"Code 128 at one dot a module", w, 15, BarcodeEncodingType::code128, "1234567890", {}});
        return rows;
    }();
    return list;
}

class PrintRoadDotsCups : public QueuePrint::QueuePrintTest {
protected:
    FakeClock clock;
};

} // namespace

TEST_F(PrintRoadDotsCups, EveryBarOfACodeAtOneDotAModuleReachesThePageAtEverySizeAndResolution)
{
    for (const Row& row : rows()) {
        for (const int dpi : QueuePrint::kDpis) {
            SCOPED_TRACE(std::string(row.name) + ", label " + std::to_string(row.labelW) + " mm, " + std::to_string(dpi) + " dpi");
            const auto symbol = barsOf(row.type, row.content);
            ASSERT_TRUE(symbol->ok());
            QRectF frame = row.codeMm;
            if (frame.isEmpty()) {
                const double w = frameMm(*symbol, 1, dpi);
                frame = QRectF((row.labelW - w) * 0.37 + 0.013, 2.5, w, 10);
            }
            TemplateModel model = label({code(false, int(row.type), row.content, frame.center(), frame.size(), 0)}, 90);
            model.width = row.labelW;
            model.height = row.labelH;
            PrintLabelBoard board(model);
            board.setDotsPerInch(dpi);
            if (board.renderPlain().isNull())
                continue;  // too small for these dots: refused, and shown so, not printed
            const QueuePrint::Pages printed = QueuePrint::print(model, std::nullopt, dpi, clock, qEnvironmentVariable("QV_KEEP_PRINTED_PAGE"));
            ASSERT_TRUE(printed.problem.isEmpty()) << printed.problem.toStdString();
            ASSERT_EQ(printed.pages.size(), 1);
            const QImage& page = printed.pages.first();
            const double dotsPerMm = dpi / 25.4;
            EXPECT_EQ(page.width(), std::lround(row.labelW * dotsPerMm));
            EXPECT_EQ(page.height(), std::lround(row.labelH * dotsPerMm));
            const QRect bars = QRectF(frame.left() * dotsPerMm, frame.top() * dotsPerMm, frame.width() * dotsPerMm,
                                      frame.height() * dotsPerMm * 0.4)
                                   .toAlignedRect();
            EXPECT_EQ(darkRuns(page.copy(bars), bars.height() / 2), darkRuns(*symbol));
            const QRect code = QRectF(frame.topLeft() * dotsPerMm, frame.size() * dotsPerMm).toAlignedRect();
            EXPECT_EQ(CodeReader::readWithZbar(page.copy(code)), row.content.toStdString());
        }
    }
}

TEST_F(PrintRoadDotsCups, TheSmallestCodeOfEachKindThePrintAcceptsScansFromThePage)
{
    struct Kind {
        BarcodeEncodingType type;
        QString content;
        std::string read;
    };
    const Kind kinds[] = {
        {BarcodeEncodingType::code128, "1234567890", "1234567890"},
        {BarcodeEncodingType::code39, "CODE39", "CODE39"},
        {BarcodeEncodingType::code93, "CODE93", "CODE93"},
        {BarcodeEncodingType::codeBar, "A1234-5678B", "A1234-5678B"},
        {BarcodeEncodingType::ean8, "1234567", "12345670"},
        {BarcodeEncodingType::ean13, "590123412345", "5901234123457"},
        {BarcodeEncodingType::upca, "03600029145", "036000291452"},
        {BarcodeEncodingType::upce, "123456", "01234565"},
        {BarcodeEncodingType::itf25, "1234567890", "0000012345678905"},
    };
    constexpr double kLabelW = 60;
    for (const Kind& kind : kinds) {
        for (const int dpi : {203, 300}) {
            SCOPED_TRACE(RibbonEnum::text(kind.type).toStdString() + " at " + std::to_string(dpi) + " dpi");
            // The narrowest frame, in tenths of a millimetre, that the print renderer draws.
            std::optional<TemplateModel> smallest;
            QRectF frame;
            for (int tenths = 50; tenths <= 500 && !smallest; ++tenths) {
                frame = QRectF(3.05, 2.5, tenths / 10.0, 12);
                TemplateModel model = label({code(false, int(kind.type), kind.content, frame.center(), frame.size(), 0)}, 90);
                model.width = kLabelW;
                model.height = 17;
                PrintLabelBoard board(model);
                board.setDotsPerInch(dpi);
                if (!board.renderPlain().isNull())
                    smallest = model;
            }
            ASSERT_TRUE(smallest);
            const QueuePrint::Pages printed = QueuePrint::print(*smallest, std::nullopt, dpi, clock);
            ASSERT_TRUE(printed.problem.isEmpty()) << printed.problem.toStdString();
            ASSERT_EQ(printed.pages.size(), 1);
            const double dotsPerMm = dpi / 25.4;
            const QRect code = QRectF(frame.topLeft() * dotsPerMm, frame.size() * dotsPerMm).toAlignedRect();
            EXPECT_EQ(CodeReader::readWithZbar(printed.pages.first().copy(code)), kind.read) << frame.width() << " mm";
        }
    }
}
