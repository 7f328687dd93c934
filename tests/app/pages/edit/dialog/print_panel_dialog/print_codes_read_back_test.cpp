// Every code kind drawn as the print renderer draws it for 203- and 300-dpi printers and as the
// export captures the board, read back with decoders independent of the library that draws the
// codes (zbar; dmtxread for Data Matrix): what they read is the line printed under the bars,
// holds the typed content, and that line stands whole inside the element's frame. A code too
// small for a printer's dots is marked and not printed for it, but printed for a finer one.
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include "code/code_reader.h"
#include "pages/edit/editor_board/ribbon_board_element.h"
#include "pages/edit/widget/ribbon/code/barcode_renderer.h"
#include "print_panel_labels.h"

#include <gtest/gtest.h>

#include <optional>

using namespace PrintPanelLabels;

namespace {

enum class Decoder { zbar, dmtx };

struct ReadBackRow {
    const char* name;
    bool twoD;
    int type;
    QString typed;
    QSizeF mm;
    std::string read;  // what a scanner reads, and the line under the bars
    bool fits203;
    bool fits300;
    Decoder reader = Decoder::zbar;
};

const std::vector<ReadBackRow>& readBackRows()
{
    const int code128 = int(BarcodeEncodingType::code128);
    const int code39 = int(BarcodeEncodingType::code39);
    const int code93 = int(BarcodeEncodingType::code93);
    static const std::vector<ReadBackRow> list = {
        {"Code 128", false, code128, "1234567890", {20, 10}, "1234567890", true, true},
        // 145 modules: the line of 20 digits is wider than the frame at the stored size.
        {"Code 128 of 20 digits", false, code128, "89014103211118510720", {20, 10}, "89014103211118510720", true, true},
        // 90 modules and the quiet zones need 102 dots: 96 at 203 dpi, 141 at 300.
        {"Code 128 in 12 x 6 mm", false, code128, "1234567890", {12, 6}, "1234567890", false, true},
        // 155 modules and the quiet zones need 167 dots: 160 at 203 dpi, 236 at 300.
        {"Code 39 at 20 mm", false, code39, "1234567890", {20, 10}, "1234567890", false, true},
        {"Code 39 at the frame the panel gives it", false, code39, "1234567890", {20.875, 10}, "1234567890", true, true},
        // One dot a module at 203 dpi.
        {"Code 93", false, code93, "1234567890", {20, 10}, "1234567890", true, true},
        {"Code 93 of letters", false, code93, "CODE93", {20, 10}, "CODE93", true, true},
        // zbar reads Codabar and UPC-A from two dots a module, not from one.
        {"Codabar", false, int(BarcodeEncodingType::codeBar), "A1234-5678B", {40, 10}, "A1234-5678B", true, true},
        {"EAN-8", false, int(BarcodeEncodingType::ean8), "1234567", {20, 10}, "12345670", true, true},
        {"EAN-13", false, int(BarcodeEncodingType::ean13), "590123412345", {20, 10}, "5901234123457", true, true},
        {"UPC-A", false, int(BarcodeEncodingType::upca), "03600029145", {30, 10}, "036000291452", true, true},
        {"UPC-E", false, int(BarcodeEncodingType::upce), "123456", {20, 10}, "01234565", true, true},
        {"ITF-16 of ten digits", false, int(BarcodeEncodingType::itf25), "1234567890", {22, 10}, "0000012345678905", true, true},
        {"QR", true, int(QrcodeEncodingType::qrcode), "1234567890", {10, 10}, "1234567890", true, true},
        {"Data Matrix", true, int(QrcodeEncodingType::matriz), "1234567890", {10, 10}, "1234567890", true, true, Decoder::dmtx},
    };
    return list;
}

const QPointF kMiddleMm(30, 30);

TemplateModel labelHolding(const ReadBackRow& row)
{
    TemplateModel model = label({code(row.twoD, row.type, row.typed, kMiddleMm, row.mm, 0)}, 0);
    model.width = 60;
    model.height = 60;
    return model;
}

std::shared_ptr<const RibbonBoardElement> theCode(const PrintLabelBoard& board)
{
    const auto elements = board.board().scene().elements;
    return elements.size() == 1 ? std::dynamic_pointer_cast<const RibbonBoardElement>(elements.first()) : nullptr;
}

std::string readBack(const QImage& picture, Decoder reader)
{
    return reader == Decoder::dmtx ? CodeReader::readWithDmtx(picture) : CodeReader::readWithZbar(picture);
}

bool inked(QRgb pixel)
{
    return qAlpha(pixel) > 128 && qGray(pixel) < 128;
}

// The first and last columns with ink in the rows [top, bottom) of the picture; none when blank.
std::optional<std::pair<int, int>> inkColumns(const QImage& picture, int top, int bottom)
{
    std::optional<std::pair<int, int>> span;
    for (int y = std::max(0, top); y < std::min(bottom, picture.height()); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (inked(picture.pixel(x, y)))
                span = span ? std::pair(std::min(span->first, x), std::max(span->second, x)) : std::pair(x, x);
    return span;
}

} // namespace

TEST(PrintCodesReadBack, EveryKindReadsAsItsLineAndItsContentWithIndependentDecoders)
{
    RibbonViewModels::registerAll();  // as the program does at start: codes draw as codes
    for (const ReadBackRow& row : readBackRows()) {
        SCOPED_TRACE(row.name);
        PrintLabelBoard board(labelHolding(row));
        const auto element = theCode(board);
        ASSERT_TRUE(element);
        const QRectF frame = element->frame();
        // The board marks what a 203-dpi printer cannot print; the export draws the board.
        EXPECT_EQ(element->contentError().isEmpty(), row.fits203) << element->contentError().toStdString();
        for (const double dpi : {203.0, 300.0}) {
            SCOPED_TRACE(std::to_string(int(dpi)) + " dpi");
            const double ratio = dpi / LabelRenderer::kBoardDpi;
            const QRectF pixels(frame.topLeft() * ratio, frame.size() * ratio);
            const QImage exported = board.board().capture(ratio, LabelBoardPainter::Mode::Preview, false).copy(pixels.toAlignedRect());
            EXPECT_EQ(readBack(exported, row.reader), row.fits203 ? row.read : "<unreadable>");

            board.setDotsPerInch(dpi);
            const QImage printed = board.renderPlain();
            const bool fits = dpi == 203 ? row.fits203 : row.fits300;
            if (printed.isNull() != !fits) {
                ADD_FAILURE() << (fits ? "refused: " : "printed") << board.lastRefusal().toStdString();
                continue;
            }
            if (!fits) {
                EXPECT_TRUE(board.lastRefusal().contains(QStringLiteral("needs"))) << board.lastRefusal().toStdString();
                continue;
            }
            const QImage code = printed.copy(pixels.toAlignedRect());
            EXPECT_EQ(readBack(code, row.reader), row.read);
            if (row.twoD)
                continue;
            // The line under the bars: the characters they hold, whole inside the frame. A line
            // cut by the frame has ink up to the frame's edge.
            const BarcodeRenderer::Line line = BarcodeRenderer::line(
                {BarcodeEncodingType(row.type), row.typed, 2.4, 2, ratio}, frame.size());
            EXPECT_EQ(line.text.toStdString(), row.read);
            EXPECT_TRUE(QRectF(QPointF(0, 0), frame.size()).contains(line.rect)) << line.rect.left() << " " << line.rect.right();
            const int top = int(std::ceil((frame.top() + line.rect.top()) * ratio)) - int(pixels.toAlignedRect().top());
            const int bottom = int((frame.top() + line.rect.bottom()) * ratio) - int(pixels.toAlignedRect().top());
            const auto ink = inkColumns(code, top, bottom);
            ASSERT_TRUE(ink);
            const double edge = pixels.left() - pixels.toAlignedRect().left();
            EXPECT_GT(ink->first, int(std::ceil(edge)));
            EXPECT_LT(ink->second, int(std::floor(edge + pixels.width())) - 1);
        }
    }
}
