// Reading speed of the spreadsheet reader: xlsx workbooks and CSV text of 2,001 and 100,000
// rows of 20 columns (the larger ones cut at 2,001), read from disk into a data source.
// The files are written first by the fixture; pass --keep-files=<folder> to keep them there
// for comparison with other readers.
#include "pages/edit/provider/excel/excel_tool.h"
#include "xlsx_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

constexpr int kColumns = 20;

QString g_folder;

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
    for (auto _ : state) {
        ExcelRibbonModel model = ExcelTool::openExcel(path);
        if (model.err || model.sheetModelList.front().cells.size() != qsizetype(std::min<int64_t>(state.range(0), 2001)))
            state.SkipWithError("unexpected model");
        benchmark::DoNotOptimize(model);
    }
}

void BM_ReadXlsx(benchmark::State& state)
{
    read(state, writeXlsx(int(state.range(0))));
}
BENCHMARK(BM_ReadXlsx)->Arg(2001)->Arg(100000)->Unit(benchmark::kMillisecond);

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
