// Spreadsheets saved by real office programs, imported on the editor's road: the add bar's
// chooser, the import dialog, the binding dialog's columns ticked, OK. Each bound element then
// holds, row by row as the print fills it, what the office program shows in that cell; and a
// sheet of more columns than a sheet may bring says so and keeps the binding step quick.
#include "app/journeys/editor_journey.h"
#include "app/journeys/spreadsheet_journey.h"
#include "support/peak_memory.h"
#include "qstring_printer.h"
#include "xlsx_fixture.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel/excel_read_limits.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/excel/provider/excel_add_new_bind_ribbon_view_model.h"
#include "pages/excel/widget/excel_bind_data_widget.h"
#include "pages/excel/widget/editor_board_excel_import.h"
#include "pages/excel/widget/excel_bind_lists.h"
#include "pages/excel/widget/excel_data_import_widget.h"
#include "pages/excel/widget/excel_tick_box.h"
#include "widget/app_button.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    JourneyApp::settle();
}

// What the office program shows in one cell: its column's name, the data row (1 is the row
// under the names) and the text.
struct Shown {
    const char* column;
    int row;
    const char* text;
};

struct OfficeFile {
    const char* name;
    std::vector<Shown> cells;
    const char* qrColumn = nullptr;  // bound as a QR code (a column without empty cells), the others as texts
};

void PrintTo(const OfficeFile& file, std::ostream* out)
{
    *out << file.name;
}

std::vector<Shown> itemsAsShown()
{
    return {
        {"Code", 1, "0012345678905"}, {"Code", 2, "0000123"}, {"Code", 4, "4006381333931"},
        {"Code", 5, "89014103211118510720"}, {"Qty", 1, "3"}, {"Flag", 1, "TRUE"}, {"Flag", 2, "FALSE"},
        {"Pi", 4, "1.00"}, {"Pi", 5, "123456789.12"},
    };
}

std::vector<Shown> workbookItemsAsShown()
{
    return {
        {"Code", 1, "0012345678905"}, {"Code", 2, "0000123"}, {"Code", 5, "89014103211118510720"},
        {"Pi", 1, "3.14"}, {"Pi", 2, "2.72"}, {"Pi", 4, "1.00"}, {"Pi", 5, "123456789.12"},
        {"Pct", 1, "12.5%"}, {"Pct", 2, "100.0%"}, {"Pct", 4, "0.1%"}, {"Pct", 5, "-25.0%"},
    };
}

const OfficeFile kFiles[] = {
    {"items-libreoffice.csv", itemsAsShown()},
    // "CSV UTF-8" as office programs write it: a byte order mark and CRLF line ends, the last
    // column's values (Flag) without a carriage return.
    {"items-utf8-bom-crlf.csv", itemsAsShown()},
    {"extra-libreoffice.csv", {{"ZeroPadNum", 1, "0012345678905"}, {"Tiny", 1, "0.0000001"}, {"BigNum", 1, "1.23456789012346E+018"}},
     "ZeroPadNum"},
    // A number cell whose format is thirteen zeros shows the code with its leading zeros; the
    // date both programs show as 1900-01-01 is that day.
    {"extra-libreoffice.xlsx",
     {{"ZeroPadNum", 1, "0012345678905"}, {"TextFormula", 1, "12345678905-X"}, {"Date1900", 1, "1900-01-01T00:00:00.000Z"}},
     "ZeroPadNum"},
    {"extra-gnumeric.xlsx",
     {{"ZeroPadNum", 1, "0012345678905"}, {"TextFormula", 1, "12345678905-X"}, {"Date1900", 1, "1900-01-01T00:00:00.000Z"}},
     "ZeroPadNum"},
    // Fixed decimals and percent as the sheet shows them.
    {"items-libreoffice.xlsx", workbookItemsAsShown()},
    {"items-gnumeric.xlsx", workbookItemsAsShown()},
};

class SpreadsheetValuesJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
        ASSERT_TRUE(editor.open(EditorJourney::labelWith({})));
    }

    void addFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(SpreadsheetJourney::folder() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        SpreadsheetJourney::list(app, name);
    }
    void addOfficeFile(const QString& name)
    {
        QFile source(QStringLiteral(QV_OFFICE_SHEETS_DIR "/") + name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        addFile(name, source.readAll());
    }

    EditAllRibbon& boardList() { return *editor.board()->model()->allRibbonProvider; }

    // The content of the board's element bound to the column of that letters.
    std::optional<QString> boundContent(const QString& letters)
    {
        for (const auto& view : boardList().getLastState()) {
            const RibbonModel model = view->ribbonViewModel->getLastState();
            const std::optional<QString> content = std::visit(
                [&](const auto& r) -> std::optional<QString> {
                    if constexpr (requires { r.excelFileName; r.excelColumCoordinate; r.content; })
                        if (!r.excelFileName.isEmpty() && r.excelColumCoordinate == letters)
                            return r.content;
                    return std::nullopt;
                },
                model);
            if (content)
                return content;
        }
        return std::nullopt;
    }

    JourneyApp app;
    EditorJourney editor{app};
};

class OfficeFileValues : public SpreadsheetValuesJourney, public ::testing::WithParamInterface<OfficeFile> {};

} // namespace

TEST_P(OfficeFileValues, BoundElementsHoldWhatTheOfficeProgramShows)
{
    const OfficeFile& file = GetParam();
    ASSERT_NO_FATAL_FAILURE(addOfficeFile(QString::fromLatin1(file.name)));
    ExcelDataImportWidget* import = nullptr;
    ASSERT_NO_FATAL_FAILURE(SpreadsheetJourney::openImport(app, QString::fromLatin1(file.name), import));
    EXPECT_EQ(import->columnsCutNotice(), nullptr);
    ExcelBindDataWidget* bind = nullptr;
    ASSERT_NO_FATAL_FAILURE(SpreadsheetJourney::confirmImport(app, *import, bind));

    // The adding side lists the columns by the names of the first row; each one of the table
    // is ticked, the QR column given its kind.
    ExcelBindLists& lists = *bind->lists();
    lists.setMode(ContentMode::addNew);
    QMap<QString, NewColumCellModel> columns;
    for (const NewColumCellModel& entry : bind->session().add->state().columnCellList)
        columns.insert(entry.colName, entry);
    const auto letters = [&](const char* column) { return *ExcelTool::columnIndexToLetter(columns[QString::fromLatin1(column)].colIndex); };
    QSet<QString> ticked;
    for (const Shown& cell : file.cells) {
        const QString column = QString::fromLatin1(cell.column);
        ASSERT_TRUE(columns.contains(column)) << cell.column;
        // The step shows each column with the value of the first data row.
        if (cell.row == 1)
            EXPECT_EQ(columns[column].colValue, QString::fromUtf8(cell.text)) << cell.column;
        if (ticked.contains(column))
            continue;
        ticked.insert(column);
        const int position = int(columns[column].colIndex);
        lists.toggleEntry(position);
        if (file.qrColumn && column == QLatin1String(file.qrColumn))
            ASSERT_TRUE(lists.chooseKind(position, {-1, RibbonType::qrcode, int(QrcodeEncodingType::qrcode), -1}));
    }
    app.advance(100);
    click(bind->okButton());
    app.advance(EditorBoardExcelImport::kRecordAfterImportMs + 100);

    // Row by row, as the print fills the label.
    for (const Shown& cell : file.cells) {
        SCOPED_TRACE(testing::Message() << cell.column << " row " << cell.row);
        EditAllRibbonExcel::indexExcelRow(boardList(), cell.row);
        EXPECT_EQ(boundContent(letters(cell.column)), QString::fromUtf8(cell.text));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OfficeFileValues, ::testing::ValuesIn(kFiles), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    name.replace(u'-', u'_').replace(u'.', u'_');
    return name.toStdString();
});

namespace {

// A sheet of a header row of `columns` names and one data row: as CSV text or as a workbook.
struct WideSheet {
    const char* name;
    int columns;
};

void PrintTo(const WideSheet& sheet, std::ostream* out)
{
    *out << sheet.name;
}

QByteArray wideSheetBytes(const WideSheet& sheet)
{
    if (QByteArray(sheet.name).endsWith(".csv")) {
        QByteArray text;
        text.reserve(sheet.columns * 2 + 4);
        for (int c = 0; c < sheet.columns; ++c)
            text += c == 0 ? "a" : ",a";
        return text + "\n1\n";
    }
    std::string names = "<row r=\"1\">";
    for (int c = 0; c < sheet.columns; ++c)
        names += "<c r=\"" + ExcelTool::columnIndexToLetter(c)->toStdString() + "1\" t=\"inlineStr\"><is><t>a</t></is></c>";
    names += "</row>" + XlsxFixture::numberRow(2, {"1"});
    XlsxFixture::Book book;
    book.sheets = {{"Wide", names}};
    return XlsxFixture::pack(XlsxFixture::parts(book));
}

class WideSheetJourney : public SpreadsheetValuesJourney, public ::testing::WithParamInterface<WideSheet> {};

} // namespace

TEST_P(WideSheetJourney, BringsItsFirstColumnsSaysSoAndBuildsTheBindingStepQuickly)
{
    const WideSheet& sheet = GetParam();
    const QString name = QString::fromLatin1(sheet.name);
    ASSERT_NO_FATAL_FAILURE(addFile(name, wideSheetBytes(sheet)));
    ExcelDataImportWidget* import = nullptr;
    ASSERT_NO_FATAL_FAILURE(SpreadsheetJourney::openImport(app, name, import));
    // The dialog names the limit.
    ASSERT_NE(import->columnsCutNotice(), nullptr);
    EXPECT_TRUE(import->columnsCutNotice()->isVisibleTo(&app.window()));
    EXPECT_TRUE(import->columnsCutNotice()->text().contains(QString::number(ExcelReadLimits::kMaxColumns)))
        << import->columnsCutNotice()->text().toStdString();

    resetPeak();
    QElapsedTimer uiThread;
    uiThread.start();
    ExcelBindDataWidget* bind = nullptr;
    ASSERT_NO_FATAL_FAILURE(SpreadsheetJourney::confirmImport(app, *import, bind));
    const qint64 ms = uiThread.elapsed();
    std::printf("[ figures ] %s, %d columns: binding step after OK %lld ms, peak %.0f MiB\n", sheet.name, sheet.columns,
                static_cast<long long>(ms), peakMiB());

    // The step lists the columns the sheet brought, and builds rows only as they are scrolled to.
    const QList<NewColumCellModel> columns = bind->session().add->state().columnCellList;
    ASSERT_EQ(columns.size(), ExcelReadLimits::kMaxColumns);
    ExcelBindLists& lists = *bind->lists();
    lists.setMode(ContentMode::addNew);
    JourneyApp::settle();
    const auto rowTicks = [&] { return int(lists.findChildren<ExcelTickBox*>().size()) - 1; };  // less the title's
    EXPECT_EQ(rowTicks(), ExcelBindLists::kAddRowsPage);
    QScrollBar* bar = lists.addScroll()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    JourneyApp::settle();
    EXPECT_EQ(rowTicks(), 2 * ExcelBindLists::kAddRowsPage);
    // A column far down is ticked and bound like any other.
    lists.toggleEntry(int(ExcelReadLimits::kMaxColumns) - 1);
    JourneyApp::settle();
    EXPECT_EQ(rowTicks(), 2 * ExcelBindLists::kAddRowsPage);
    EXPECT_EQ(lists.addCount(), 1);
    // Cancelled, the step leaves nothing behind on the label.
    bind->tapCancel();
    app.advance(500);
    EXPECT_EQ(SpreadsheetJourney::shown<ExcelBindDataWidget>(app.window()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sheets, WideSheetJourney,
                         ::testing::Values(WideSheet{"wide.csv", 148'001}, WideSheet{"wide.xlsx", 16'384}),
                         [](const auto& info) { return QString::fromLatin1(info.param.name).replace(u'.', u'_').toStdString(); });
