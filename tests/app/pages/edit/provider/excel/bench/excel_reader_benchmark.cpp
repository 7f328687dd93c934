// Reading speed of the spreadsheet reader: xlsx workbooks and CSV text of 2,001 and 100,000
// rows of 20 columns (the larger ones cut at 2,001), read from disk into a data source.
// The files are written first by the fixture; pass --keep-files=<folder> to keep them there
// for comparison with other readers. BM_OpenpyxlReadOnly reads the same 2,001-row workbook
// with python3-openpyxl in read-only mode (python3 from QV_PYTHON, else /usr/bin/python3),
// timed inside Python, and reports how many times slower it is than BM_ReadXlsx/2001.
#include "pages/edit/provider/excel/excel_tool.h"
#include "xlsx_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

constexpr int kColumns = 20;

QString g_folder;
double g_readerSeconds = 0;  // mean of BM_ReadXlsx/2001, for the comparison

// Half the columns text (shared strings, 500 distinct), half numbers, integers and decimals.
QString writeXlsx(int rows)
{
    XlsxFixture::Book book;
    for (int i = 0; i < 500; ++i)
        book.sharedStrings.push_back("name " + std::to_string(i));
    std::string data;
    data.reserve(size_t(rows) * kColumns * 40);
    for (int r = 1; r <= rows; ++r) {
        data += "<row r=\"" + std::to_string(r) + "\">";
        for (int c = 0; c < kColumns; ++c) {
            const std::string ref = ExcelTool::columnIndexToLetter(c)->toStdString() + std::to_string(r);
            if (c % 2 == 0)
                data += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string((r * 7 + c) % 500) + "</v></c>";
            else if (c % 4 == 1)
                data += "<c r=\"" + ref + "\"><v>" + std::to_string(r * 100 + c) + "</v></c>";
            else
                data += "<c r=\"" + ref + "\"><v>" + std::to_string(r) + ".25</v></c>";
        }
        data += "</row>";
    }
    book.sheets = {{"Sheet1", data}};
    const QString path = g_folder + QStringLiteral("/rows%1.xlsx").arg(rows);
    XlsxFixture::write(path, XlsxFixture::parts(book));
    return path;
}

QString writeCsv(int rows)
{
    QByteArray text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (c)
                text += ',';
            text += c % 2 == 0 ? "\"name " + QByteArray::number((r * 7 + c) % 500) + '"'
                               : QByteArray::number(r * 100 + c);
        }
        text += '\n';
    }
    const QString path = g_folder + QStringLiteral("/rows%1.csv").arg(rows);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

void read(benchmark::State& state, const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        ExcelRibbonModel model = ExcelTool::openExcel(path);
        if (model.err || model.sheetModelList.front().cells.size() != qsizetype(std::min<int64_t>(state.range(0), 2001)))
            state.SkipWithError("unexpected model");
        benchmark::DoNotOptimize(model);
    }
    if (state.range(0) == 2001 && path.endsWith(QStringLiteral(".xlsx")) && state.iterations() > 0)
        g_readerSeconds = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
}

void BM_ReadXlsx(benchmark::State& state)
{
    read(state, writeXlsx(int(state.range(0))));
}
BENCHMARK(BM_ReadXlsx)->Arg(2001)->Arg(100000)->Unit(benchmark::kMillisecond);

// Opens the workbook and walks every row of its first sheet, as the reader does.
constexpr const char* kOpenpyxl = R"(
import sys, time
import openpyxl
path = sys.argv[1]
start = time.perf_counter()
book = openpyxl.load_workbook(path, read_only=True)
rows = sum(1 for _ in book.worksheets[0].iter_rows(max_row=2001, values_only=True))
book.close()
print(time.perf_counter() - start, rows)
)";

void BM_OpenpyxlReadOnly(benchmark::State& state)
{
    const QString path = writeXlsx(int(state.range(0)));
    const QString python = qEnvironmentVariableIsSet("QV_PYTHON") ? qEnvironmentVariable("QV_PYTHON")
                                                                  : QStringLiteral("/usr/bin/python3");
    double total = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(python, {QStringLiteral("-W"), QStringLiteral("ignore"), QStringLiteral("-c"),
                               QString::fromLatin1(kOpenpyxl), path});
        if (!process.waitForFinished(120'000) || process.exitCode() != 0) {
            state.SkipWithError("python3 with openpyxl (python3-openpyxl) did not run");
            return;
        }
        const QList<QByteArray> out = process.readAllStandardOutput().trimmed().split(' ');
        if (out.size() != 2 || out[1].toInt() != 2001) {
            state.SkipWithError("openpyxl read an unexpected sheet");
            return;
        }
        const double seconds = out[0].toDouble();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    if (g_readerSeconds > 0 && state.iterations() > 0)
        state.counters["x_reader"] = total / double(state.iterations()) / g_readerSeconds;
}
// After BM_ReadXlsx/2001, whose time it is compared with.
BENCHMARK(BM_OpenpyxlReadOnly)->Arg(2001)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ReadCsv(benchmark::State& state)
{
    read(state, writeCsv(int(state.range(0))));
}
BENCHMARK(BM_ReadCsv)->Arg(2001)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    g_folder = dir.path();
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--keep-files=", 13) == 0)
            g_folder = QString::fromLocal8Bit(argv[i] + 13);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
