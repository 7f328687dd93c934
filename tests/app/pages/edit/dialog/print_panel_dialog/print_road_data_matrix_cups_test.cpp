// Data Matrix symbols, square and rectangular, turned every quarter, printed through the real
// print panel to the cups-pdf queues at 203, 300 and 600 dpi and in every print direction: on the
// page each is the symbol the encoder made, dot for dot (every module a square of whole dots,
// the largest that fit its frame, no row or column lost or doubled, turned as its element and not
// mirrored), with its quiet zone clear, and dmtxread reads it.
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include "code/code_reader.h"
#include "pages/edit/provider/ribbon/code/code_grid.h"
#include "print_panel_labels.h"
#include "queue_print.h"
#include "support/fake_clock.h"

#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

using namespace PrintPanelLabels;

namespace {

constexpr double kMatrixRoomMm = 2;  // read from the turned frame and this much around it

struct MatrixCode {
    QString content;
    double sideMm;  // the square frame the editor gives a Data Matrix
    QPointF centreMm;
    int turn;
    QRectF readMm = {};  // where dmtxread looks; empty: the turned frame with room around it
};

// The symbol as the page should hold it: `m` dots a module, turned as the element.
QImage encodedDots(const CodeGrid::Symbol& symbol, int m, int turn)
{
    QImage dots(symbol.columns * m, symbol.rows * m, QImage::Format_RGB32);
    dots.fill(Qt::white);
    QPainter painter(&dots);
    for (int y = 0; y < symbol.rows; ++y) {
        for (int x = 0; x < symbol.columns; ++x) {
            if (symbol.at(x, y))
                painter.fillRect(x * m, y * m, m, m, Qt::black);
        }
    }
    painter.end();
    return dots.transformed(QTransform().rotate(turn));
}

bool dark(const QImage& page, int x, int y)
{
    return page.rect().contains(x, y) && qGray(page.pixel(x, y)) < 128;
}

// Checks the printed code of `placed` on `page` against its symbol; the text dmtxread reads.
std::string checkPrintedMatrix(const QImage& page, const MatrixCode& placed, int dpi)
{
    const auto symbol = CodeGrid::matrix(QrcodeEncodingType::matriz, placed.content);
    EXPECT_TRUE(symbol->ok());
    const double dotsPerMm = dpi / 25.4;
    const double side = placed.sideMm * dotsPerMm;
    const QRect frame = QRectF(placed.centreMm * dotsPerMm - QPointF(side, side) / 2, QSizeF(side, side)).toAlignedRect();
    QRect ink;
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        for (int x = frame.left(); x <= frame.right(); ++x) {
            if (dark(page, x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    const bool across = placed.turn % 180 == 0;
    const int columns = across ? symbol->columns : symbol->rows;
    const int rows = across ? symbol->rows : symbol->columns;
    const int m = ink.width() / columns;
    EXPECT_EQ(ink.size(), QSize(columns * m, rows * m)) << "not whole modules of whole dots";
    // The largest whole dots a module that fit the frame, wherever its edges fall on the dots.
    EXPECT_GE(m, CodeGrid::moduleDots(*symbol, QSizeF(std::floor(side) - 1, std::floor(side) - 1)));
    EXPECT_LE(m, CodeGrid::moduleDots(*symbol, QSizeF(std::ceil(side) + 1, std::ceil(side) + 1)));
    if (m >= 1 && ink.size() == QSize(columns * m, rows * m)) {
        const QImage want = encodedDots(*symbol, m, placed.turn);
        int wrong = 0;
        for (int y = 0; y < want.height(); ++y) {
            for (int x = 0; x < want.width(); ++x)
                wrong += dark(page, ink.left() + x, ink.top() + y) != (qGray(want.pixel(x, y)) < 128);
        }
        EXPECT_EQ(wrong, 0) << "dots unlike the encoded symbol";
    }
    // The quiet zone: no ink in the ring of its modules around the symbol.
    const int quiet = symbol->quiet * m;
    int inRing = 0;
    const QRect ring = ink.adjusted(-quiet, -quiet, quiet, quiet);
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        for (int x = ring.left(); x <= ring.right(); ++x)
            inRing += !ink.contains(x, y) && dark(page, x, y);
    }
    EXPECT_EQ(inRing, 0) << "ink in the quiet zone";
    const double room = kMatrixRoomMm * dotsPerMm;
    const QRect cell = placed.readMm.isEmpty() ? QRectF(frame).adjusted(-room, -room, room, room).toAlignedRect()
                                               : QRectF(placed.readMm.topLeft() * dotsPerMm, placed.readMm.size() * dotsPerMm).toAlignedRect();
    return CodeReader::readDotsWithDmtx(page.copy(cell));
}

std::string describeMatrix(const MatrixCode& placed, int dpi, qint64 direction)
{
    return placed.content.toStdString() + " in " + std::to_string(placed.sideMm) + " mm turned " + std::to_string(placed.turn)
        + ", " + std::to_string(dpi) + " dpi, print direction " + std::to_string(direction);
}

class PrintRoadDataMatrixCups : public QueuePrint::QueuePrintTest {
protected:

    void printAndCheck(const QList<MatrixCode>& codes, QSizeF labelMm, qint64 direction, int dpi)
    {
        QList<RibbonModel> elements;
        for (const MatrixCode& c : codes)
            elements.append(code(true, int(QrcodeEncodingType::matriz), c.content, c.centreMm, {c.sideMm, c.sideMm}, c.turn));
        TemplateModel model = label(elements, direction);
        model.width = labelMm.width();
        model.height = labelMm.height();
        const QueuePrint::Pages printed = QueuePrint::print(model, std::nullopt, dpi, clock, qEnvironmentVariable("QV_KEEP_PRINTED_PAGE"));
        ASSERT_TRUE(printed.problem.isEmpty()) << printed.problem.toStdString();
        ASSERT_EQ(printed.pages.size(), 1);
        for (const MatrixCode& c : codes) {
            SCOPED_TRACE(describeMatrix(c, dpi, direction));
            EXPECT_EQ(checkPrintedMatrix(printed.pages.first(), c, dpi), c.content.toStdString());
        }
    }

    FakeClock clock;
};

} // namespace

// The label whose eight-row symbol, lying across its square frame, once did not read back from
// this part of the page.
TEST_F(PrintRoadDataMatrixCups, AnEightRowSymbolTurnedHalfwayOnA600DpiPageReadsBack)
{
    printAndCheck({{QStringLiteral("RJIAGR30O9Y"), 28.41634, {31.723652, 38.941472}, 180, {14.7118, 22.7276, 35.8221, 32.4252}}},
                  {103.72, 130.71}, 180, 600);
}

TEST_F(PrintRoadDataMatrixCups, SquareAndRectangularSymbolsAtEveryTurnDirectionAndResolutionPrintDotForDot)
{
    // 8 × 32, 8 × 32 again at two dots a module at 203 dpi, 12 × 26, 14 × 14 and 16 × 16 modules.
    const std::pair<QString, double> symbols[] = {
        {QStringLiteral("RJIAGR30O9Y"), 28.41634},
        {QStringLiteral("46MFTWPPILCQ"), 9.7},
        {QStringLiteral("0AM7B6KBC80ENKYV9"), 17.3},
        {QStringLiteral("DM-1234567890"), 28.41634},
        {QStringLiteral("ABCDEFGHIJKLMNOP"), 9.7},
    };
    // A row of cells a symbol, a column a turn; centres off the dots.
    constexpr double kCell = 32.5;
    QList<MatrixCode> codes;
    double y = 0;
    for (const auto& [content, side] : symbols) {
        for (int turn = 0; turn < 4; ++turn)
            codes.append({content, side, {turn * kCell + kCell / 2 + 0.013 * turn, y + side / 2 + 2.037}, turn * 90});
        y += side + 4;
    }
    // Each print direction at two of the resolutions: 0 and 180 at 203 dpi, 90 and 270 at 300,
    // 180 and 0 at 600 (the page comes back upright whatever the direction).
    for (int i = 0; i < int(std::size(QueuePrint::kDpis)); ++i) {
        for (const qint64 direction : {90 * (i % 2), 90 * (i % 2) + 180})
            printAndCheck(codes, {4 * kCell, y}, direction, QueuePrint::kDpis[i]);
    }
}
