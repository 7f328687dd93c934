// The whole print road under labels made from a seed: random label sizes (sides that are not
// whole dots among them), print directions, code kinds, contents, sizes, turns and places, some
// labels bound to a spreadsheet. Each is printed through the real print panel to a cups-pdf
// queue at 203, 300 or 600 dpi; every code is read back from the picture inside the page, 1-D
// codes and QR with zbar, Data Matrix with dmtxread, and must give its content, in row order on
// bound labels.
//
// CI prints a few labels from a fresh seed besides the seeds that once failed (kKeptSeeds). By
// hand: QV_PRINT_SEED=<first seed> QV_PRINT_SEEDED_LABELS=<count>. A failing seed is printed for
// replay, and its pages and description are kept in QV_PRINT_SEEDED_KEEP (default
// seeded-print-failures in the working folder).
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include "code/code_reader.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/ribbon/code/code_grid.h"
#include "pages/edit/widget/ribbon/code/barcode_renderer.h"
#include "print_panel_labels.h"
#include "queue_print.h"
#include "support/fake_clock.h"
#include "tool/barcode/barcode_tool.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>

using namespace PrintPanelLabels;

namespace {

// Seeds that once failed, replayed on every run.
const std::vector<unsigned> kKeptSeeds = {1012, 1017, 1023, 1032, 1050, 1067, 1068, 50013, 50097, 60000, 60290, 60276};
constexpr int kLabelsPerRun = 18;
constexpr double kBoardDotsPerMm = 203 / 25.4;

struct Kind {
    const char* name;
    bool twoD;
    int type;
    QStringList zbar;  // the symbologies zbar reads it as; none: dmtxread reads it
};

const Kind kKinds[] = {
    {"Code 128", false, int(BarcodeEncodingType::code128), {"code128"}},
    {"Code 39", false, int(BarcodeEncodingType::code39), {"code39"}},
    {"Code 93", false, int(BarcodeEncodingType::code93), {"code93"}},
    {"Codabar", false, int(BarcodeEncodingType::codeBar), {"codabar"}},
    {"EAN-8", false, int(BarcodeEncodingType::ean8), {"ean8"}},
    // An EAN-13 of a leading 0 is a UPC-A; zbar finds a UPC-A only as an EAN-13.
    {"EAN-13", false, int(BarcodeEncodingType::ean13), {"ean13", "upca"}},
    {"UPC-A", false, int(BarcodeEncodingType::upca), {"ean13", "upca"}},
    {"UPC-E", false, int(BarcodeEncodingType::upce), {"upce"}},
    {"ITF", false, int(BarcodeEncodingType::itf25), {"i25"}},
    {"QR", true, int(QrcodeEncodingType::qrcode), {"qrcode"}},
    {"Data Matrix", true, int(QrcodeEncodingType::matriz), {}},
};

class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_engine); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_engine); }
    QString from(const char* alphabet, int lo, int hi)
    {
        const QString letters = QString::fromLatin1(alphabet);
        QString text;
        for (int n = between(lo, hi); n > 0; --n)
            text += letters[between(0, int(letters.size()) - 1)];
        return text;
    }

private:
    std::mt19937 m_engine;
};

QString contentOf(const Kind& kind, Dice& dice)
{
    switch (kind.type + (kind.twoD ? 100 : 0)) {
    case int(BarcodeEncodingType::code128): return dice.from("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-./+", 1, 14);
    case int(BarcodeEncodingType::code39): return dice.from("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.$/+%", 1, 10);
    case int(BarcodeEncodingType::code93): return dice.from("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.$/+%", 1, 10);
    case int(BarcodeEncodingType::codeBar): {
        // One throw a statement, so that a seed makes the same content whatever the compiler.
        const QString start = dice.from("ABCD", 1, 1);
        const QString body = dice.from("0123456789-$:/.+", 2, 10);
        return start + body + dice.from("ABCD", 1, 1);
    }
    case int(BarcodeEncodingType::ean8): return dice.from("0123456789", 7, 7);
    case int(BarcodeEncodingType::ean13): return dice.from("0123456789", 12, 12);
    case int(BarcodeEncodingType::upca): return dice.from("0123456789", 11, 11);
    case int(BarcodeEncodingType::upce): return dice.from("0123456789", 6, 6);
    case int(BarcodeEncodingType::itf25): return dice.from("0123456789", 2, 15);
    case 100 + int(QrcodeEncodingType::qrcode):
        return dice.from("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-./:?=&", 1, 40);
    default: return dice.from("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1, 30);
    }
}

std::shared_ptr<const CodeGrid::Symbol> symbolOf(const Kind& kind, const QString& content)
{
    if (kind.twoD)
        return CodeGrid::matrix(QrcodeEncodingType(kind.type), content);
    const auto type = BarcodeEncodingType(kind.type);
    return CodeGrid::linear(type, BarcodeTool::validContentFliter(type, content));
}

// What a scanner reads: a barcode's human-readable line (the characters its bars hold, check
// digits completed), a 2-D code's content.
std::string readOf(const Kind& kind, const QString& content)
{
    if (kind.twoD)
        return content.toStdString();
    const QString line = BarcodeRenderer::line({BarcodeEncodingType(kind.type), content, 2.4, 2, 1}, QSizeF(4000, 400)).text;
    // An EAN-13 of a leading 0 is a UPC-A, and a scanner that reads UPC-A says so.
    if (kind.type == int(BarcodeEncodingType::ean13) && line.startsWith(u'0'))
        return line.mid(1).toStdString();
    return line.toStdString();
}

struct SeededCode {
    const Kind* kind = nullptr;
    QStringList contents;  // one per printed page: the rows of a bound code, else one
    QSizeF mm;             // its unturned frame
    int rotation = 0;
    int style = 2;
    QPointF centreMm;
    QRectF cellMm;         // where it is read from: the code turned, with room around it
};

struct SeededLabel {
    unsigned seed = 0;
    int dpi = 203;
    QSizeF mm;
    int rotation = 90;
    QList<SeededCode> codes;
    bool bound = false;    // the first code reads a spreadsheet column
    int pages = 1;

    std::string describe() const
    {
        std::string text = "seed " + std::to_string(seed) + ": " + std::to_string(mm.width()) + " x " + std::to_string(mm.height())
            + " mm at " + std::to_string(dpi) + " dpi, print direction " + std::to_string(rotation) + (bound ? ", bound" : "");
        for (const SeededCode& c : codes)
            text += "\n  " + std::string(c.kind->name) + " " + std::to_string(c.mm.width()) + " x " + std::to_string(c.mm.height())
                + " mm at (" + std::to_string(c.centreMm.x()) + ", " + std::to_string(c.centreMm.y()) + ") turned "
                + std::to_string(c.rotation) + ", style " + std::to_string(c.style) + ": " + c.contents.join(u'|').toStdString();
        return text;
    }
};

// The seed alone makes the label, its queue's resolution included: one run goes round them.
SeededLabel makeLabel(unsigned seed)
{
    Dice dice(seed);
    SeededLabel label;
    label.seed = seed;
    label.dpi = QueuePrint::kDpis[seed % std::size(QueuePrint::kDpis)];
    label.rotation = dice.between(0, 3) * 90;
    label.bound = dice.between(0, 3) == 0;
    label.pages = label.bound ? dice.between(2, 3) : 1;
    const int count = dice.between(1, 4);
    for (int i = 0; i < count; ++i) {
        SeededCode c;
        c.kind = &kKinds[dice.between(0, int(std::size(kKinds)) - 1)];
        const bool rows = label.bound && i == 0;
        for (int page = 0; page < (rows ? label.pages : 1); ++page)
            c.contents << contentOf(*c.kind, dice);
        // The widest content sets the frame: whole modules of one to three dots and a fraction
        // more, the renderer's smallest module at the least.
        double across = 0;
        double down = 0;
        for (const QString& content : c.contents) {
            const auto symbol = symbolOf(*c.kind, content);
            across = std::max(across, double(symbol->columns + 2 * symbol->quiet) * symbol->minimumDots);
            down = std::max(down, double(symbol->rows + 2 * symbol->quiet) * symbol->minimumDots);
        }
        const int wholeModules = dice.between(1, 3);
        const double modules = wholeModules + dice.real(0, 0.9);
        const double w = (across * modules + 2) / kBoardDotsPerMm;
        c.mm = c.kind->twoD ? QSizeF(std::max(w, (down * modules + 2) / kBoardDotsPerMm), 0) : QSizeF(w, dice.real(8, 14));
        if (c.kind->twoD)
            c.mm.setHeight(c.mm.width());
        c.rotation = dice.between(0, 3) * 90;
        c.style = dice.between(0, 2);
        label.codes.append(c);
    }
    // Two codes a row, each in a cell of its turned frame with room around it, at a random place
    // in the cell; the label a random margin larger, in hundredths of a millimetre.
    constexpr double kRoom = 2;
    double y = 0;
    double width = 0;
    for (int i = 0; i < label.codes.size(); i += 2) {
        double x = 0;
        double rowHeight = 0;
        for (int j = i; j < std::min<int>(i + 2, label.codes.size()); ++j) {
            SeededCode& c = label.codes[j];
            const QSizeF turned = c.rotation % 180 ? c.mm.transposed() : c.mm;
            // One throw a statement: the order of a call's arguments is each compiler's own.
            const double spareWidth = dice.real(0, 4);
            const double spareHeight = dice.real(0, 3);
            const QSizeF cell(turned.width() + 2 * kRoom + spareWidth, turned.height() + 2 * kRoom + spareHeight);
            c.cellMm = QRectF(QPointF(x, y), cell);
            const double shiftX = dice.real(0, cell.width() - turned.width() - 2 * kRoom);
            const double shiftY = dice.real(0, cell.height() - turned.height() - 2 * kRoom);
            c.centreMm = QPointF(x + kRoom + turned.width() / 2 + shiftX, y + kRoom + turned.height() / 2 + shiftY);
            x += cell.width();
            rowHeight = std::max(rowHeight, cell.height());
        }
        width = std::max(width, x);
        y += rowHeight;
    }
    const double marginX = dice.real(0, 6);
    const double marginY = dice.real(0, 6);
    label.mm = QSizeF(std::round((width + marginX) * 100) / 100, std::round((y + marginY) * 100) / 100);
    return label;
}

// A spreadsheet of one column "code" holding the rows, read as the import reads it.
ExcelRibbonModel sheetOf(const QTemporaryDir& dir, const QStringList& rows)
{
    const QString path = dir.filePath(QStringLiteral("codes.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("code\n");
    for (const QString& row : rows)
        file.write(row.toUtf8() + '\n');
    file.close();
    ExcelRibbonModel source = ExcelTool::openExcel(path);
    source.fileName = QStringLiteral("codes.csv");
    source.firstRowSelected = true;
    source.seletedIndexs.clear();
    for (int i = 1; i <= rows.size(); ++i)
        source.seletedIndexs.append(i);
    return source;
}

TemplateModel templateOf(const SeededLabel& seeded, const std::optional<ExcelRibbonModel>& source)
{
    QList<RibbonModel> elements;
    for (int i = 0; i < seeded.codes.size(); ++i) {
        const SeededCode& c = seeded.codes[i];
        RibbonModel element = code(c.kind->twoD, c.kind->type, c.contents.first(), c.centreMm, c.mm, c.rotation);
        std::visit(
            [&](auto& m) {
                if constexpr (requires { m.style; })
                    m.style = c.style;
                if constexpr (requires { m.excelColumnName; }) {
                    if (source && i == 0) {
                        m.excelFileName = source->fileName;
                        m.excelColumnName = QStringLiteral("code");
                        m.excelColumCoordinate = QStringLiteral("A");
                    }
                }
            },
            element);
        elements.append(element);
    }
    if (source) {
        ExcelRibbonModel stored = *source;
        stored.sheetModelList.clear();  // a stored label carries no sheets
        elements.append(stored);
    }
    TemplateModel model = label(elements, seeded.rotation);
    model.width = seeded.mm.width();
    model.height = seeded.mm.height();
    return model;
}

// The decoders get the code's dots each shown as a square of pixels, none resampled, as a scanner
// sees a dot as many pixels: zbar misses some contents of most barcode kinds at one pixel a bar,
// and some QR codes at two pixels a module, even where every printed dot is right. zbar gets four
// pixels a dot.
std::string readBack(const QImage& code, const Kind& kind)
{
    if (kind.zbar.isEmpty())
        return CodeReader::readDotsWithDmtx(code);
    return CodeReader::readWithZbarOnly(code.scaled(code.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation), kind.zbar);
}

QString keepDir()
{
    const QString dir = qEnvironmentVariable("QV_PRINT_SEEDED_KEEP", QStringLiteral("seeded-print-failures"));
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

} // namespace

using PrintRoadSeededCups = QueuePrint::QueuePrintTest;

TEST_F(PrintRoadSeededCups, EveryCodeOfRandomLabelsReadsBackFromThePageAtEveryResolution)
{
    const bool chosen = qEnvironmentVariableIsSet("QV_PRINT_SEED");
    const unsigned first = chosen ? qEnvironmentVariable("QV_PRINT_SEED").toUInt() : unsigned(QDateTime::currentMSecsSinceEpoch());
    const int count = qEnvironmentVariableIsSet("QV_PRINT_SEEDED_LABELS") ? qEnvironmentVariableIntValue("QV_PRINT_SEEDED_LABELS")
                                                                         : kLabelsPerRun;
    std::vector<unsigned> seeds;
    if (!chosen)
        seeds = kKeptSeeds;
    for (int i = 0; i < count; ++i)
        seeds.push_back(first + unsigned(i));
    std::cout << "seeded print: " << seeds.size() << " labels from seed " << first << std::endl;

    FakeClock clock;
    std::map<std::pair<std::string, int>, int> read;  // (kind, dpi) → codes read back
    int misread = 0;
    for (size_t i = 0; i < seeds.size(); ++i) {
        const SeededLabel seeded = makeLabel(seeds[i]);
        SCOPED_TRACE(seeded.describe());
        QTemporaryDir dir;
        std::optional<ExcelRibbonModel> source;
        if (seeded.bound)
            source = sheetOf(dir, seeded.codes.first().contents);
        const QString keep = QStringLiteral("%1/seed-%2").arg(keepDir()).arg(seeds[i]);
        const QueuePrint::Pages printed = QueuePrint::print(templateOf(seeded, source), source, seeded.dpi, clock, keep);
        std::vector<std::string> wrong;
        if (!printed.problem.isEmpty())
            wrong.push_back(printed.problem.toStdString());
        else if (printed.pages.size() != seeded.pages)
            wrong.push_back(std::to_string(printed.pages.size()) + " pages, not " + std::to_string(seeded.pages));
        for (int page = 0; wrong.empty() && page < printed.pages.size(); ++page) {
            const double dotsPerMm = seeded.dpi / 25.4;
            for (const SeededCode& c : seeded.codes) {
                const QString content = c.contents.size() > 1 ? c.contents[page] : c.contents.first();
                const QRect cell = QRectF(c.cellMm.topLeft() * dotsPerMm, c.cellMm.size() * dotsPerMm).toAlignedRect();
                const std::string got = readBack(printed.pages[page].copy(cell), *c.kind);
                if (got == readOf(*c.kind, content)) {
                    ++read[{c.kind->name, seeded.dpi}];
                    continue;
                }
                printed.pages[page].copy(cell).save(keep + QStringLiteral("-page%1-code%2.png").arg(page + 1).arg(wrong.size()));
                wrong.push_back("page " + std::to_string(page + 1) + ": " + c.kind->name + " read \"" + got + "\", not \""
                                + readOf(*c.kind, content) + "\"");
            }
        }
        if (wrong.empty()) {
            for (const QString& file : QDir(keepDir()).entryList({QStringLiteral("seed-%1-*").arg(seeds[i])}))
                QFile::remove(QDir(keepDir()).filePath(file));
            continue;
        }
        ++misread;
        QFile note(keep + QStringLiteral(".txt"));
        note.open(QIODevice::WriteOnly);
        note.write(QByteArray::fromStdString(seeded.describe() + "\n"));
        for (const std::string& w : wrong) {
            note.write(QByteArray::fromStdString(w + "\n"));
            ADD_FAILURE() << w;
        }
        std::cout << "replay: QV_PRINT_SEED=" << seeds[i] << " QV_PRINT_SEEDED_LABELS=1 (kept in " << keep.toStdString() << "-*)"
                  << std::endl;
    }
    int total = 0;
    for (const auto& [key, n] : read) {
        std::cout << "read " << key.first << " at " << key.second << " dpi: " << n << std::endl;
        total += n;
    }
    std::cout << "read " << total << " codes; " << misread << " labels failed" << std::endl;
}
