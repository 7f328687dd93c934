// A label bound to a spreadsheet printed by the print panel through the real CUPS scheduler to the
// test set-up's cups-pdf queue: every job's page read back, its code decoded.
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"

#include "cups_test_queue.h"
#include "pdf_page.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "print_panel_cups.h"
#include "serial_code_renderer.h"
#include "support/fake_clock.h"
#include "widget/qty/input_qty.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A CSV of `rows` data rows (codes QV-0001 …), with or without its header line, read as the
// import reads it, every data row chosen.
ExcelRibbonModel importedCsv(const QTemporaryDir& dir, int rows, bool header)
{
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    if (header)
        file.write("name,code\n");
    for (int i = 1; i <= rows; ++i)
        file.write(QStringLiteral("Item %1,QV-%2\n").arg(i).arg(i, 4, 10, QLatin1Char('0')).toUtf8());
    file.close();
    ExcelRibbonModel source = ExcelTool::openExcel(path);
    source.fileName = QStringLiteral("rows.csv");
    source.firstRowSelected = header;
    source.seletedIndexs.clear();
    for (int i = header ? 1 : 0; i < source.sheetModelList.first().cells.size(); ++i)
        source.seletedIndexs.append(i);
    return source;
}

// The label: a text on column A and a Code 128 on column B, and its data source.
TemplateModel boundLabel(const ExcelRibbonModel& source)
{
    TextRibbonModel text;
    text.x = 2, text.y = 1, text.width = 46, text.height = 6, text.fontSize = 4;
    text.excelFileName = source.fileName;
    text.excelColumnName = QStringLiteral("name");
    text.excelColumCoordinate = QStringLiteral("A");
    BarcodeRibbonModel code;
    code.x = 3, code.y = 9, code.width = 44, code.height = 18, code.encondingType = 1, code.style = 0;
    code.excelFileName = source.fileName;
    code.excelColumnName = QStringLiteral("code");
    code.excelColumCoordinate = QStringLiteral("B");
    ExcelRibbonModel stored = source;
    stored.sheetModelList.clear();  // a stored label carries no sheets
    TemplateModel label = makeTemplateModel(QStringLiteral("Rows"));
    label.width = 50;
    label.height = 30;
    label.rotation = 0;
    QList<EditRibbonBaseModel> wrappers{ribbonTransformTool().getRibbonBaseModel(text), ribbonTransformTool().getRibbonBaseModel(code),
                                        ribbonTransformTool().getRibbonBaseModel(stored)};
    for (int i = 0; i < wrappers.size(); ++i)
        wrappers[i].position = i;
    label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    return label;
}

class PrintPanelExcelCups : public ::testing::Test {
protected:
    void SetUp() override
    {
        RibbonViewModels::registerAll();
        if (!CupsTestQueue::queueExists(CupsTestQueue::queueName()))
            GTEST_SKIP() << "no CUPS queue (scripts/cups-test-queue.sh adds it)";
    }

    // The panel's dependencies, with the spreadsheet rows filled into the bound elements.
    static PrintPanelDeps rowDeps(PrintPanelCups::Rig& rig)
    {
        PrintPanelDeps deps = rig.deps(100);
        deps.fillRow = [](EditAllRibbon& list, int row) { EditAllRibbonExcel::indexExcelRow(list, row); };
        return deps;
    }

    // Prints and returns the decoded codes of the jobs in the order they were sent; `choose`, when
    // given, makes the user's choices on the shown panel in place of the copies and range "all".
    QStringList print(const TemplateModel& label, const ExcelRibbonModel& source, int copies,
                      const std::function<void(PrintTemplateDialog4&)>& choose = {})
    {
        const QString queue = CupsTestQueue::queueName();
        CupsJobNamedOutput names({queue});
        PrintPanelCups::Rig rig;
        EXPECT_TRUE(rig.dbOpen);
        PrintTemplateDialog4 panel(label, false, source, rowDeps(rig));
        EXPECT_TRUE(PrintPanelCups::waitForPrinters(panel));
        EXPECT_TRUE(panel.printers().updateCurrentPrint(queue));
        if (choose) {
            panel.show();
            choose(panel);
        } else {
            panel.setCopies(copies);
            panel.chooseRange(PrintRangeType::all);
        }

        const std::optional<PrintReport> report = PrintPanelCups::print(panel, clock, PrintRoad::kPollMs, 120'000);
        EXPECT_TRUE(report);
        if (!report)
            return {};
        EXPECT_TRUE(report->ok()) << report->problems.join(u';').toStdString();
        QStringList codes;
        for (int id : rig.ids) {
            const std::optional<QByteArray> pdf = CupsTestQueue::takeOutput(id);
            EXPECT_TRUE(pdf) << "job " << id;
            codes << (pdf ? decodeBarcode(firstPdfPage(*pdf)) : QString());
        }
        return codes;
    }

    FakeClock clock;
};

} // namespace

TEST_F(PrintPanelExcelCups, TwentyRowsPrintAsTwentyJobsInRowOrder)
{
    QTemporaryDir dir;
    const ExcelRibbonModel source = importedCsv(dir, 20, true);
    QStringList expected;
    for (int i = 1; i <= 20; ++i)
        expected << QStringLiteral("QV-%1").arg(i, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(print(boundLabel(source), source, 1), expected);
}

TEST_F(PrintPanelExcelCups, CopiesOfFourRowsAreCollated)
{
    QTemporaryDir dir;
    const ExcelRibbonModel source = importedCsv(dir, 4, true);
    const QStringList rows{QStringLiteral("QV-0001"), QStringLiteral("QV-0002"), QStringLiteral("QV-0003"), QStringLiteral("QV-0004")};
    EXPECT_EQ(print(boundLabel(source), source, 2), rows + rows);
}

// A custom range typed in the panel's fields, a start past the end included: what is printed is
// what the fields show once the typing ends.
TEST_F(PrintPanelExcelCups, ATypedCustomRangePrintsWhatItsFieldsShow)
{
    QTemporaryDir dir;
    const ExcelRibbonModel source = importedCsv(dir, 8, true);
    const auto type = [](InputQty* input, const char* digits) {
        QLineEdit* field = input->field();
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 2000));
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(digits));
        QTest::keyClick(field, Qt::Key_Tab);
    };
    struct Case {
        const char* name;
        const char* end;
        const char* start;
        QString shownStart, shownEnd;
        QStringList printed;
    };
    const Case cases[] = {
        {"end 4, then start 6", "4", "6", QStringLiteral("4"), QStringLiteral("4"), {QStringLiteral("QV-0004")}},
        {"end 7, then start 6", "7", "6", QStringLiteral("6"), QStringLiteral("7"), {QStringLiteral("QV-0006"), QStringLiteral("QV-0007")}},
        {"end 99, then start 7", "99", "7", QStringLiteral("7"), QStringLiteral("8"), {QStringLiteral("QV-0007"), QStringLiteral("QV-0008")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString shownStart, shownEnd;
        const QStringList printed = print(boundLabel(source), source, 1, [&](PrintTemplateDialog4& panel) {
            QTest::mouseClick(panel.rangeChoice(PrintRangeType::custom), Qt::LeftButton);
            type(panel.rangeEndInput(), c.end);
            type(panel.rangeStartInput(), c.start);
            QCoreApplication::processEvents();
            shownStart = panel.rangeStartInput()->field()->text();
            shownEnd = panel.rangeEndInput()->field()->text();
        });
        EXPECT_EQ(shownStart, c.shownStart);
        EXPECT_EQ(shownEnd, c.shownEnd);
        EXPECT_EQ(printed, c.printed);
    }
}

TEST_F(PrintPanelExcelCups, ARowItsSymbologyRefusesIsReportedNotPrinted)
{
    QTemporaryDir dir;
    ExcelRibbonModel source = importedCsv(dir, 3, true);
    // Row 2's code cannot be a Code 128: it holds a character outside the symbology.
    source.sheetModelList[0].cells[2].rowDataList[1].value = QStringLiteral("bad\u00e9\u4e2d");
    const QString queue = CupsTestQueue::queueName();
    CupsJobNamedOutput names({queue});
    PrintPanelCups::Rig rig;
    ASSERT_TRUE(rig.dbOpen);
    PrintTemplateDialog4 panel(boundLabel(source), false, source, rowDeps(rig));
    PrintLabelBoard& board = panel.labelBoard();
    EXPECT_FALSE(board.renderLabel(1, 1).isNull());
    EXPECT_TRUE(board.renderLabel(1, 2).isNull());
    EXPECT_FALSE(board.renderLabel(1, 3).isNull());
}
