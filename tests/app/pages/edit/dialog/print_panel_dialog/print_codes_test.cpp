// Every code kind the editor offers, drawn by the export capture and by the print renderer at a
// label printer's resolutions, read back with a scanner's decoder: the modules lie on whole
// dots, and a code too small for one dot per module shows the error mark and is not printed.
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include "code/code_reader.h"
#include "manager/screen/layout_constants.h"
#include "pages/edit/editor_board/ribbon_board_element.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/provider/ribbon/code/pdf417_refit.h"
#include "print_panel_labels.h"

#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace PrintPanelLabels;

namespace {

// Board units per millimetre: one board unit is one dot of an 8-dots-per-millimetre printer.
constexpr double kUnitsPerMm = 8;

struct Kind {
    const char* name;
    bool twoD;
    int type;  // the stored encoding value
    QString content;
    std::string decoded;  // what a scanner reads (check digits completed)
    bool fitsNew;         // at the size of a new element
    bool fitsSmallest;    // at the smallest frame the handles allow
    QSizeF newMm = {};    // in place of a new element's size
};

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> list = {
        {"Code 128", false, int(BarcodeEncodingType::code128), "Probe-42", "Probe-42", true, false},
        {"Code 39", false, int(BarcodeEncodingType::code39), "CODE39-12", "CODE39-12", true, false},
        {"Code 93", false, int(BarcodeEncodingType::code93), "CODE93-7", "CODE93-7", true, false},
        // Codabar and UPC-A need two dots a module, more than a new 20 mm frame has.
        {"Codabar", false, int(BarcodeEncodingType::codeBar), "1234-5678", "1234-5678", false, false},
        {"Codabar in 34 mm", false, int(BarcodeEncodingType::codeBar), "1234-5678", "1234-5678", true, false, {34, 10}},
        {"EAN-8", false, int(BarcodeEncodingType::ean8), "96385074", "96385074", true, false},
        {"EAN-13", false, int(BarcodeEncodingType::ean13), "5901234123457", "5901234123457", true, false},
        {"UPC-A", false, int(BarcodeEncodingType::upca), "036000291452", "036000291452", false, false},
        {"UPC-A in 28 mm", false, int(BarcodeEncodingType::upca), "036000291452", "036000291452", true, false, {28, 10}},
        {"UPC-E", false, int(BarcodeEncodingType::upce), "123456", "01234565", true, false},
        // 153 modules and 10 of quiet zone each side need 173 dots: more than a new 20 mm frame.
        {"ITF-16", false, int(BarcodeEncodingType::itf25), "1234567890123452", "1234567890123452", false, false},
        {"ITF-16 in 22 mm", false, int(BarcodeEncodingType::itf25), "1234567890123452", "1234567890123452", true, false,
         {22, 10}},
        {"QR", true, int(QrcodeEncodingType::qrcode), "https://example.com/p/42", "https://example.com/p/42", true, true},
        {"PDF417", true, int(QrcodeEncodingType::pdf417), "PDF417-1234567890", "PDF417-1234567890", true, false},
        {"Data Matrix", true, int(QrcodeEncodingType::matriz), "DM-1234567890", "DM-1234567890", true, true},
        {"Aztec", true, int(QrcodeEncodingType::aztec), "Aztec-1234567890", "Aztec-1234567890", true, false},
    };
    return list;
}

// The unturned frame of a new element of the kind, or the smallest the resize handles allow.
QSizeF frameMm(const Kind& kind, bool smallest)
{
    const double minMm = std::max(kGestureWidgetMinWidth(), kGestureWidgetMinHeight()) / kUnitsPerMm;
    const bool pdf417 = kind.twoD && kind.type == int(QrcodeEncodingType::pdf417);
    if (!smallest && !kind.newMm.isEmpty())
        return kind.newMm;
    if (!kind.twoD) {
        const BarcodeRibbonModel fresh = makeBarcodeModel();
        return smallest ? QSizeF(minMm, minMm) : QSizeF(fresh.width, fresh.height);
    }
    const QrRibbonModel fresh = makeQrModel();
    const double height = smallest ? minMm : fresh.height;
    // A PDF417 element takes the width its rows need at its height.
    const double width = pdf417 ? Pdf417Refit::widthFor(kind.content, height).value() : (smallest ? minMm : fresh.width);
    return {width, height};
}

// Codes stand on the middle of the 60 × 60 mm label, so every turn stays on it.
const QPointF kCentre(30, 30);

TemplateModel labelOf(const QList<RibbonModel>& elements)
{
    TemplateModel model = label(elements, 0);
    model.width = 60;
    model.height = 60;
    return model;
}

const RibbonBoardElement* onlyElement(const PrintLabelBoard& board)
{
    const QList<std::shared_ptr<const LabelBoardElement>> elements = board.board().scene().elements;
    return elements.size() == 1 ? dynamic_cast<const RibbonBoardElement*>(elements.first().get()) : nullptr;
}

QImage frameOf(const QImage& picture, const QRectF& frameUnits, double ratio)
{
    const QRectF r(frameUnits.topLeft() * ratio, frameUnits.size() * ratio);
    return picture.copy(r.toAlignedRect());
}

bool showsErrorMark(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 100 && c.blue() < 100)
                return true;
        }
    return false;
}

// The runs of dark and light pixels along the row that crosses most bars; the bars turned
// upright first.
std::vector<int> barRuns(const QImage& frame, int rotation)
{
    const QImage upright = rotation % 180 ? frame.transformed(QTransform().rotate(90)) : frame;
    std::vector<int> best;
    for (int y = 0; y < upright.height(); ++y) {
        std::vector<int> runs;
        bool dark = false;
        int length = 0;
        for (int x = 0; x < upright.width(); ++x) {
            const bool d = qGray(upright.pixel(x, y)) < 128;
            if (d == dark) {
                ++length;
                continue;
            }
            runs.push_back(length);
            dark = d;
            length = 1;
        }
        if (runs.size() > best.size())
            best = runs;
    }
    // The first run is the light quiet zone.
    if (!best.empty())
        best.erase(best.begin());
    return best;
}

} // namespace

TEST(PrintCodes, EveryKindScansFromTheExportAndThePrintAtEightAndTwelveDotsOrIsMarkedAndNotPrinted)
{
    RibbonViewModels::registerAll();  // as the program does at start: codes draw as codes
    for (const Kind& kind : kinds()) {
        for (const bool smallest : {false, true}) {
            for (const int rotation : {0, 90, 180, 270}) {
                const QSizeF mm = frameMm(kind, smallest);
                SCOPED_TRACE(std::string(kind.name) + (smallest ? " smallest " : " new ") + std::to_string(mm.width())
                             + " x " + std::to_string(mm.height()) + " mm at " + std::to_string(rotation));
                PrintLabelBoard board(labelOf({code(kind.twoD, kind.type, kind.content, kCentre, mm, rotation)}));
                const RibbonBoardElement* drawn = onlyElement(board);
                ASSERT_TRUE(drawn);
                const QString error = drawn->contentError();
                EXPECT_EQ(error.isEmpty(), smallest ? kind.fitsSmallest : kind.fitsNew) << error.toStdString();
                const QRectF frame = drawn->frame();
                for (const double dotsPerMm : {8.0, 12.0}) {
                    SCOPED_TRACE(std::to_string(int(dotsPerMm)) + " dots/mm");
                    const double ratio = dotsPerMm / kUnitsPerMm;
                    const QImage whole = board.board().capture(ratio);
                    if (const QString keep = qEnvironmentVariable("QV_KEEP_CODE_EXPORTS"); !keep.isEmpty())
                        whole.save(QStringLiteral("%1/%2-%3-%4-%5.png")
                                       .arg(keep, QString::fromUtf8(kind.name).remove(u' '), smallest ? "small" : "new")
                                       .arg(rotation)
                                       .arg(int(dotsPerMm)));
                    const QImage exported = frameOf(whole, frame, ratio);
                    if (!error.isEmpty()) {
                        EXPECT_TRUE(showsErrorMark(exported));
                        continue;
                    }
                    EXPECT_FALSE(showsErrorMark(exported));
                    EXPECT_EQ(CodeReader::read(exported, false), kind.decoded);
                    if (!kind.twoD) {
                        // Bars and gaps are whole multiples of one module's dots.
                        const std::vector<int> runs = barRuns(exported, rotation);
                        ASSERT_GT(runs.size(), 10u);
                        const int module = *std::min_element(runs.begin(), runs.end() - 1);
                        for (size_t i = 0; i + 1 < runs.size(); ++i)
                            EXPECT_EQ(runs[i] % module, 0) << "run " << i << " of " << runs[i] << " dots";
                    }
                }
                // The print renderer: one pixel per printer dot, at 203 and 300 dots per inch.
                for (const double dpi : {203.0, 300.0}) {
                    SCOPED_TRACE(std::to_string(int(dpi)) + " dpi print");
                    board.setDotsPerInch(dpi);
                    const QImage printed = board.renderPlain();
                    // A code marked on the board is refused for a 203-dpi printer; a finer one
                    // prints it when its dots hold it.
                    if (!error.isEmpty() && (dpi == LabelRenderer::kBoardDpi || printed.isNull())) {
                        EXPECT_TRUE(printed.isNull());
                        EXPECT_TRUE(board.renderLabel(1, 1).isNull());
                        continue;
                    }
                    ASSERT_FALSE(printed.isNull());
                    EXPECT_EQ(CodeReader::read(frameOf(printed, frame, dpi / LabelRenderer::kBoardDpi), false), kind.decoded);
                }
            }
        }
    }
}

TEST(PrintCodes, CodesTooLargeForTheirBoxOrOutsideTheirSymbologyAreMarked)
{
    RibbonViewModels::registerAll();  // as the program does at start: codes draw as codes
    struct Case {
        const char* name;
        bool twoD;
        int type;
        QString content;
        QSizeF mm;  // its own frame, before the turn
        int rotation = 0;
    };
    const int code128 = int(BarcodeEncodingType::code128);
    const Case cases[] = {
        {"Code 128 of 40 characters in 10 mm", false, code128, QString("ABCDEFGHIJ").repeated(4), {10, 10}},
        {"Code 128 of 20 digits in 12 mm", false, code128, QString("0123456789").repeated(2), {12, 10}},
        {"EAN-13 in 8 mm", false, int(BarcodeEncodingType::ean13), "5901234123457", {8, 10}},
        {"QR of 300 characters in 5 mm", true, int(QrcodeEncodingType::qrcode), QString("QR-label-").repeated(34).left(300), {5, 5}},
        {"Code 39 lower case", false, int(BarcodeEncodingType::code39), "abc", {40, 10}},
        {"PDF417 in a zero box", true, int(QrcodeEncodingType::pdf417), "PDF417-1234567890", {0, 0}},
        {"PDF417 in a box of 1e9 mm", true, int(QrcodeEncodingType::pdf417), "PDF417-1234567890", {1e9, 1e9}},
        {"QR in a box of 1e9 mm", true, int(QrcodeEncodingType::qrcode), "QR", {1e9, 1e9}},
        {"Code 128 in a box of 1e9 mm", false, code128, "Probe-42", {1e9, 1e9}},
        // Turned, these frames lie 20 mm wide on the label; the bars still run across their own 10 mm.
        {"Code 128 10 mm wide, turned 90", false, code128, "Probe-42", {10, 20}, 90},
        {"Code 128 10 mm wide, turned 270", false, code128, "Probe-42", {10, 20}, 270},
        {"QR of 300 characters in 5 mm, turned 90", true, int(QrcodeEncodingType::qrcode),
         QString("QR-label-").repeated(34).left(300), {5, 5}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Kind kind{c.name, c.twoD, c.type, c.content, {}, false, false};
        PrintLabelBoard board(labelOf({code(kind.twoD, kind.type, kind.content, kCentre, c.mm, c.rotation)}));
        const RibbonBoardElement* drawn = onlyElement(board);
        ASSERT_TRUE(drawn);
        EXPECT_FALSE(drawn->contentError().isEmpty());
        EXPECT_EQ(drawn->toolTip(), QStringLiteral("编码错误 请检查\n") + drawn->contentError());
        EXPECT_TRUE(board.renderPlain().isNull());
        if (c.mm.width() > 0 && c.mm.width() < 100)
            EXPECT_TRUE(showsErrorMark(frameOf(board.board().capture(1), drawn->frame(), 1)));
    }
}
