// Every code kind as a user makes it on the editor board: the add bar's new barcode or 2-D code, its
// content typed into the panel and its kind chosen there, at the size the element then has.
// The label is printed through the real CUPS scheduler to the test set-up's cups-pdf queue and
// every code is read back from the page by a decoder other than the library that draws it (zbar,
// dmtxread for Data Matrix) where one exists, and by that library for PDF417 and Aztec.
#include "pages/edit/editor_board/editor_board.h"

#include "code/code_reader.h"
#include "l10n/localize.h"
#include "cups_test_queue.h"
#include "pages/edit/editor_board/editor_board_canvas.h"
#include "pages/edit/editor_board/ribbon_board_element.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/widget/ribbon_control_tool/code_content_box.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_barcode_widget.h"
#include "pages/edit/widget/ribbon/edit_qr_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_qr_widget.h"
#include "pdf_page.h"
#include "print_panel_cups.h"
#include "printer/print_page_format.h"
#include "support/editor_board_fixture.h"
#include "widget/input/text_input_box.h"
#include "widget/views/label_widget.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolTip>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

constexpr double kCodesLabelW = 120;
constexpr double kCodesLabelH = 150;
constexpr double kBoardDotsPerMm = 203 / 25.4;

struct NewCodeKind {
    bool twoD;
    int row;          // of the panel's type list
    QString typed;    // typed into the panel's content field; empty keeps the new code's
    std::string read; // what a scanner reads
};

// zbar reads the barcodes and QR, dmtxread Data Matrix; the drawing library the rest.
std::string readFromPage(const QImage& code, const NewCodeKind& kind)
{
    if (!kind.twoD || kind.row == 0)
        return CodeReader::readWithZbar(code);
    if (kind.row == 2)
        return CodeReader::readWithDmtx(code);
    return CodeReader::read(code, false);
}

class NewCodesCups : public EditorBoardFixture {
protected:
    NewCodesCups()
    {
        RibbonViewModels::registerAll();
        open(boardLabel(QStringLiteral("codes"), kCodesLabelW, kCodesLabelH), QSize(1600, 1000));
    }

    // What the add bar's button adds; the new element is selected and its panel shown.
    std::shared_ptr<EditRibbonBaseWidget> add(bool twoD)
    {
        model->allRibbonProvider->addNewRibbon({twoD ? makeBaseQrModel() : makeBaseBarcodeModel()});
        clock.advance(200);
        QCoreApplication::processEvents();
        const QList<int> selected = model->tapRibbonProvider->getTapRibbosTags();
        return selected.size() == 1 ? model->allRibbonProvider->getTapRibbon(selected.first()) : nullptr;
    }
    static void type(CodeContentBox* box, const QString& text)
    {
        QPlainTextEdit* editor = box->box()->editor();
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }

    // Prints the board's label through the real print panel to the test queue and returns its
    // first page upright at 600 dpi; a null page when the print failed, which is reported.
    QImage printedPage(const QString& queue)
    {
        PrintPanelCups::Rig rig;
        if (!rig.dbOpen) {
            ADD_FAILURE() << "the print history could not be opened";
            return {};
        }
        CupsJobNamedOutput names({queue});
        const TemplateModel label = model->templateViewModelProvider->getTemplateModel(model->allRibbonProvider->getRibbonData());
        QStringList toasts;
        PrintTemplateDialog4 panel(label, false, std::nullopt, rig.deps(100, &toasts));
        if (!PrintPanelCups::waitForPrinters(panel) || !panel.printers().updateCurrentPrint(queue)) {
            ADD_FAILURE() << "the panel did not offer " << queue.toStdString();
            return {};
        }
        const std::optional<PrintReport> printed = PrintPanelCups::print(panel, clock, PrintRoad::kPollMs, 90'000);
        if (!printed || !printed->ok() || !toasts.isEmpty() || rig.ids.isEmpty()) {
            ADD_FAILURE() << "no page was printed: " << (printed ? printed->problems.join(u';').toStdString() : "no report")
                          << " " << toasts.join(u';').toStdString();
            return {};
        }
        const std::optional<QByteArray> pdf = CupsTestQueue::takeOutput(rig.ids.first());
        const std::optional<int> turn = PrintPageFormat::turnDegrees(label.rotation);
        if (!pdf || !turn) {
            ADD_FAILURE() << "the queue's output could not be read";
            return {};
        }
        const QImage fed = firstPdfPage(*pdf, qEnvironmentVariable("QV_KEEP_PRINTED_PAGE"), 600);
        return fed.isNull() ? fed : fed.transformed(QTransform().rotate(-*turn));
    }

    // The part of an upright printed page under an element, with 1 mm round its frame.
    QImage underElement(const QImage& page, int tag) const
    {
        const double pixelsPerMm = page.width() / kCodesLabelW;
        const QRectF frame = drawn(tag)->frame().translated(-board->canvas()->labelBoard()->scene().labelRect.topLeft());
        const QRectF mm(frame.topLeft() / kBoardDotsPerMm - QPointF(1, 1), frame.size() / kBoardDotsPerMm + QSizeF(2, 2));
        return page.copy(QRectF(mm.topLeft() * pixelsPerMm, mm.size() * pixelsPerMm).toAlignedRect());
    }
};

} // namespace

TEST_F(NewCodesCups, EveryCodeKindAtItsNewSizePrintsAndScansFromThePage)
{
    const QString queue = CupsTestQueue::queueName();
    if (!CupsTestQueue::queueExists(queue))
        GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/cups-test-queue.sh adds it)";
    // Rows: 128, 39, 93, Codabar, EAN-8, EAN-13, UPC-A, UPC-E, ITF; QR, PDF417, Data Matrix, Aztec.
    const NewCodeKind kinds[] = {
        {false, 0, {}, "1234567890"},
        {false, 1, {}, "1234567890"},
        {false, 2, {}, "1234567890"},
        {false, 3, {}, "A1234567890A"},  // with the start and stop characters the code adds
        {false, 4, {}, "12345670"},
        {false, 5, QStringLiteral("590123412345"), "5901234123457"},
        {false, 6, QStringLiteral("03600029145"), "036000291452"},
        {false, 7, QStringLiteral("123456"), "01234565"},
        {false, 8, QStringLiteral("123456789012345"), "1234567890123452"},
        {false, 8, {}, "0000012345678905"},  // the new code's ten digits, zeros in front
        {true, 0, {}, "1234567890"},
        {true, 1, QStringLiteral("PDF417-QV"), "PDF417-QV"},
        {true, 2, {}, "1234567890"},
        {true, 3, {}, "1234567890"},
    };
    struct MadeCode {
        int tag;
        std::string read;
        NewCodeKind kind;
    };
    QList<MadeCode> made;
    int cell = 0;
    for (const NewCodeKind& k : kinds) {
        SCOPED_TRACE((k.twoD ? "2-D row " : "barcode row ") + std::to_string(k.row));
        const auto view = add(k.twoD);
        ASSERT_TRUE(view);
        if (k.twoD) {
            // The property panel the editor shows for the selected code.
            auto qrView = std::dynamic_pointer_cast<EditQrRibbonWidget>(view);
            ASSERT_TRUE(qrView);
            auto panel = std::make_unique<EditToolQrWidget>(qrView, model->allRibbonProvider, nullptr, ExcelBindingServices{});
            panel->show();
            panel->chooseType(k.row);
            clock.advance(200);
            if (!k.typed.isEmpty()) {
                type(panel->contentBox(), k.typed);
                clock.advance(EditToolQrWidget::kContentDebounceMs + 100);
            }
        } else {
            auto panel = std::make_unique<EditToolBarcodeWidget>(view, model->allRibbonProvider, nullptr, ExcelBindingServices{});
            panel->show();
            if (!k.typed.isEmpty())
                type(panel->contentBox(), k.typed);
            panel->chooseType(k.row);
            clock.advance(200);
        }
        QCoreApplication::processEvents();
        const RibbonBoardElement* element = drawn(view->tag());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->contentError(), QString());
        EXPECT_EQ(element->toolTip(), QString());
        // Each code on its own cell of a 2 × 7 grid, 60 × 20 mm a cell.
        const QPointF at = board->canvas()->labelBoard()->scene().labelRect.topLeft()
                           + QPointF((cell % 2) * 60 + 2, (cell / 2) * 20 + 2) * kBoardDotsPerMm;
        view->localtionViewModel()->updateLeft(at.x());
        view->localtionViewModel()->updateTop(at.y());
        made.append({view->tag(), std::to_string(cell) + ": " + k.read, k});
        ++cell;
    }
    clock.advance(200);

    const QImage page = printedPage(queue);
    ASSERT_FALSE(page.isNull());
    for (const MadeCode& m : made) {
        SCOPED_TRACE(m.read);
        EXPECT_EQ(std::to_string(&m - made.data()) + ": " + readFromPage(underElement(page, m.tag), m.kind), m.read);
    }
}

// A code its kind refuses says why on the board, and the print that refuses its label names it.
TEST_F(NewCodesCups, ARefusedCodeSaysWhyAndThePrintNamesIt)
{
    const QString queue = CupsTestQueue::queueName();
    if (!CupsTestQueue::queueExists(queue))
        GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/cups-test-queue.sh adds it)";
    const auto view = add(false);
    ASSERT_TRUE(view);
    auto barcodePanel = std::make_unique<EditToolBarcodeWidget>(view, model->allRibbonProvider, nullptr, ExcelBindingServices{});
    barcodePanel->show();
    type(barcodePanel->contentBox(), QStringLiteral("12345678901234567"));  // one digit too many for ITF-16
    barcodePanel->chooseType(8);
    clock.advance(200);
    QCoreApplication::processEvents();
    const RibbonBoardElement* element = drawn(view->tag());
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->toolTip().startsWith(QStringLiteral("编码错误 请检查\n")));
    EXPECT_TRUE(element->toolTip().contains(QStringLiteral("ITF-16 takes up to 15 digits, or 16 with their check digit")))
        << element->toolTip().toStdString();
    EXPECT_EQ(barcodePanel->typeLabel()->tipsMessage(), QStringLiteral("ITF25: ") + keyLookup(QStringLiteral("barcodeTips_itf")));

    PrintPanelCups::Rig rig;
    ASSERT_TRUE(rig.dbOpen);
    const TemplateModel label = model->templateViewModelProvider->getTemplateModel(model->allRibbonProvider->getRibbonData());
    QStringList toasts;
    PrintTemplateDialog4 panel(label, false, std::nullopt, rig.deps(100, &toasts));
    ASSERT_TRUE(PrintPanelCups::waitForPrinters(panel));
    ASSERT_TRUE(panel.printers().updateCurrentPrint(queue));
    const std::optional<PrintReport> printed = PrintPanelCups::print(panel, clock, PrintRoad::kPollMs, 90'000);
    ASSERT_TRUE(printed);
    EXPECT_TRUE(rig.ids.isEmpty());
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts.first().startsWith(QStringLiteral("1 of 1 labels were not printed: the label could not be drawn (")
                                          + keyLookup(QStringLiteral("eidtor_ribbonBarcode"))
                                          + QStringLiteral(" ITF25 \u201C12345678901234567\u201D: ")))
        << toasts.first().toStdString();
    EXPECT_TRUE(toasts.first().contains(QStringLiteral("ITF-16 takes up to 15 digits"))) << toasts.first().toStdString();
}

// The board marks a code its 203 dots cannot hold, but a print is judged at its queue's dots: the
// test queue's 300 dpi hold these, so the label prints and each code reads back from the page.
TEST_F(NewCodesCups, ACodeMarkedForTheBoardPrintsWholeOnAFinerQueue)
{
    const QString queue = CupsTestQueue::queueName();
    if (!CupsTestQueue::queueExists(queue))
        GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/cups-test-queue.sh adds it)";
    struct Small {
        BarcodeEncodingType type;
        QSizeF mm;
    };
    // 90 modules with their quiet zones need 102 dots: 96 at 203 dpi, 141 at 300. Code 39 needs
    // 167: 160 and 236.
    const Small codes[] = {{BarcodeEncodingType::code128, {12, 6}}, {BarcodeEncodingType::code39, {20, 10}}};
    QList<int> tags;
    for (const Small& c : codes) {
        SCOPED_TRACE(RibbonEnum::text(c.type).toStdString());
        BarcodeRibbonModel code = makeBarcodeModel();
        code.encondingType = RibbonEnum::value(c.type);
        code.width = c.mm.width();
        code.height = c.mm.height();
        model->allRibbonProvider->addNewRibbon(
            {ribbonTransformTool().makeBaseModel(barcodeRibbonModelToJson(code), int(RibbonType::barcode))});
        clock.advance(200);
        QCoreApplication::processEvents();
        const QList<int> selected = model->tapRibbonProvider->getTapRibbosTags();
        ASSERT_EQ(selected.size(), 1);
        const auto view = model->allRibbonProvider->getTapRibbon(selected.first());
        const QPointF at = board->canvas()->labelBoard()->scene().labelRect.topLeft() + QPointF(5, 5 + 30 * tags.size()) * kBoardDotsPerMm;
        view->localtionViewModel()->updateLeft(at.x());
        view->localtionViewModel()->updateTop(at.y());
        clock.advance(200);
        const RibbonBoardElement* element = drawn(view->tag());
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->contentError().contains(QStringLiteral("needs"))) << element->contentError().toStdString();
        tags.append(view->tag());
    }

    const QImage page = printedPage(queue);
    ASSERT_FALSE(page.isNull());
    for (const int tag : tags)
        EXPECT_EQ(CodeReader::readWithZbar(underElement(page, tag)), "1234567890") << "element " << tag;
}

namespace {

// The English words of a text (three letters or more), without the names of the codes and the
// content the user typed, which every language keeps.
QSet<QString> englishWords(const QString& text, const QString& content)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    static const QSet<QString> names{"itf", "code", "codabar", "codebar", "data", "matrix", "matriz", "latin"};
    QSet<QString> found;
    for (auto it = word.globalMatch(QString(text).remove(content)); it.hasNext();) {
        const QString w = it.next().captured().toLower();
        if (!names.contains(w))
            found.insert(w);
    }
    return found;
}

QSet<QString> latinWords(const QString& text, const QString& content)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QSet<QString> found;
    for (auto it = word.globalMatch(QString(text).remove(content)); it.hasNext();)
        found.insert(it.next().captured().toLower());
    return found;
}

} // namespace

// A refused code says why in the language of the interface: on the board when the pointer rests
// on it, and in the print panel's notice when the print refuses its label.
TEST_F(NewCodesCups, ARefusedCodeSaysWhyInTheUsersLanguage)
{
    const QString queue = CupsTestQueue::queueName();
    if (!CupsTestQueue::queueExists(queue))
        GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/cups-test-queue.sh adds it)";
    const struct {
        const char* name;
        bool twoD;
        int row;
        QString typed;
    } cases[] = {
        {"ITF-16 of 17 digits", false, 8, QStringLiteral("12345678901234567")},
        {"Code 39 in lower case", false, 1, QStringLiteral("abc")},
        {"Codabar of one digit", false, 3, QStringLiteral("1")},
        {"Data Matrix beyond Latin-1", true, 2, QString::fromUtf8("日本語")},
        // The drawing library's own refusal.
        {"QR beyond its largest version", true, 0, QString(3000, u'x')},
    };
    const char* const languages[] = {"en", "de", "ja", "ar"};
    // Text beyond ASCII comes as an input method writes it.
    const auto enter = [](CodeContentBox* box, const QString& text) {
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x80; });
        if (ascii)
            return type(box, text);
        QPlainTextEdit* editor = box->box()->editor();
        editor->setFocus();
        editor->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(editor, &commit);
    };
    LabelBoard* labelBoard = board->canvas()->labelBoard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = add(c.twoD);
        ASSERT_TRUE(view);
        if (c.twoD) {
            auto qrView = std::dynamic_pointer_cast<EditQrRibbonWidget>(view);
            ASSERT_TRUE(qrView);
            auto panel = std::make_unique<EditToolQrWidget>(qrView, model->allRibbonProvider, nullptr, ExcelBindingServices{});
            panel->show();
            panel->chooseType(c.row);
            clock.advance(200);
            enter(panel->contentBox(), c.typed);
            clock.advance(EditToolQrWidget::kContentDebounceMs + 100);
        } else {
            auto panel = std::make_unique<EditToolBarcodeWidget>(view, model->allRibbonProvider, nullptr, ExcelBindingServices{});
            panel->show();
            enter(panel->contentBox(), c.typed);
            panel->chooseType(c.row);
            clock.advance(200);
        }
        QCoreApplication::processEvents();
        QSet<QString> englishTip;
        QSet<QString> englishNotice;
        for (const char* language : languages) {
            SCOPED_TRACE(language);
            Localize::load(LocaleId(QString::fromLatin1(language)));
            clock.advance(200);
            QCoreApplication::processEvents();
            const RibbonBoardElement* element = drawn(view->tag());
            ASSERT_NE(element, nullptr);
            // The pointer resting on the code's middle.
            const QPoint at = labelBoard->boardTransform().map(element->frame().center()).toPoint();
            QHelpEvent help(QEvent::ToolTip, at, labelBoard->mapToGlobal(at));
            QCoreApplication::sendEvent(labelBoard, &help);
            const QStringList tip = QToolTip::text().split(u'\n');
            ASSERT_EQ(tip.size(), 2) << QToolTip::text().toStdString();
            EXPECT_EQ(tip.first(), QStringLiteral("编码错误 请检查"));
            const QString why = tip.last();

            PrintPanelCups::Rig rig;
            ASSERT_TRUE(rig.dbOpen);
            const TemplateModel label = model->templateViewModelProvider->getTemplateModel(model->allRibbonProvider->getRibbonData());
            QStringList toasts;
            PrintTemplateDialog4 printPanel(label, false, std::nullopt, rig.deps(100, &toasts));
            ASSERT_TRUE(PrintPanelCups::waitForPrinters(printPanel));
            ASSERT_TRUE(printPanel.printers().updateCurrentPrint(queue));
            const std::optional<PrintReport> printed = PrintPanelCups::print(printPanel, clock, PrintRoad::kPollMs, 90'000);
            ASSERT_TRUE(printed);
            EXPECT_TRUE(rig.ids.isEmpty());
            ASSERT_EQ(toasts.size(), 1);
            const QString notice = toasts.first();
            // The notice names the element and gives the board's reason.
            EXPECT_TRUE(notice.contains(why)) << notice.toStdString();

            if (QLatin1String(language) == "en") {
                englishTip = englishWords(why, c.typed);
                englishNotice = englishWords(notice, c.typed);
                EXPECT_FALSE(englishTip.isEmpty()) << why.toStdString();
                continue;
            }
            EXPECT_FALSE(latinWords(why, c.typed).intersects(englishTip)) << why.toStdString();
            EXPECT_FALSE(latinWords(notice, c.typed).intersects(englishNotice)) << notice.toStdString();
        }
        Localize::load(LocaleId(QStringLiteral("en")));
        model->allRibbonProvider->deleteRibbon({view->tag()});
        clock.advance(200);
        QCoreApplication::processEvents();
    }
}
