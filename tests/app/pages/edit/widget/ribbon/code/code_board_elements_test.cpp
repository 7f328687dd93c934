/*
 * Checks barcodes and 2-D codes as the board shows them: JSON goes through the widget factory to a
 * view, the view is wrapped in a board element, and the board's painter draws it into an image
 * that a code reader scans. Valid content has to read back, while refused content has to be
 * flagged, explained in the tooltip and covered by a red mark. Edits go through the view model,
 * and the element wrapped around the same view has to notice them.
 */
#include "common/log/llog.h"
#include "pages/edit/label_board/label_board_painter.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/ribbon/code/edit_barcode_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/code/edit_qr_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/widget/ribbon/code/barcode_board_element.h"
#include "pages/edit/widget/ribbon/code/code_error_mark.h"
#include "pages/edit/widget/ribbon/code/qr_board_element.h"
#include "pages/edit/widget/ribbon/edit_barcode_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_qr_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_ribbon_widget_factory.h"

#include "code/code_reader.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QRectF kLabel(0, 0, 480, 480);

// Takes the concrete widget class as its parameter, because the factory returns a common base and
// the board elements are built from the specific widget. The cast also checks that the kind number
// led to the expected class.
template <class View>
std::shared_ptr<View> make(const QString& json, RibbonType type, int tag)
{
    RibbonViewModels::registerAll();
    const EditRibbonBaseModel wrapper = ribbonTransformTool().makeBaseModel(json, int(type), tag);
    auto made = makeEditRibbonWidget(wrapper, false, kLabel, QStringLiteral("label"), false);
    EXPECT_TRUE(made.ok());
    auto view = std::dynamic_pointer_cast<View>(made.value());
    EXPECT_TRUE(view);
    // The view measures against the same rectangle at (0, 0) that the scene uses, so frame
    // coordinates are pixel coordinates in the capture as well.
    view->localtionViewModel()->labelBgRectGetter = [] { return kLabel; };
    return view;
}

// The board's own paint routine at zoom 1, 8 dots per millimetre; the element's frame of it.
QImage capture(const std::shared_ptr<const LabelBoardElement>& element)
{
    LabelBoardScene scene;
    scene.boardSide = kLabel.width();
    scene.labelRect = kLabel;
    scene.showPrintableArea = false;
    scene.elements = {element};
    QImage image(int(kLabel.width()), int(kLabel.height()), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    LabelBoardPainter::paint(painter, scene, LabelBoardPainter::Mode::Preview);
    painter.end();
    return image.copy(element->frame().toAlignedRect());
}

// The box is 360 by 120 dots around (220, 260). Turned by 90 degrees it becomes 120 by 360 and
// spans 80 to 440 downwards, so it still lies wholly on the 480-dot label.
QString barcodeJson(int type, const QString& content, double rotation)
{
    // The content is pasted in unescaped, so it must hold no quote or backslash, and no place
    // marker such as %3, which the later arg() would replace. The key here is encondingType, while
    // the 2-D codes use encodingType.
    return QStringLiteral(R"({"x":5,"y":25,"width":45,"height":15,"rotation":%1,"content":"%2","encondingType":%3,"fontSize":2.4,"style":2})")
        .arg(rotation)
        .arg(content)
        .arg(type);
}

QString qrJson(int type, const QString& content)
{
    return QStringLiteral(R"({"x":5,"y":5,"width":38,"height":20,"rotation":0,"content":"%1","encodingType":%2})")
        .arg(content)
        .arg(type);
}

} // namespace

TEST(BarcodeBoardElement, DrawsOnTheBoardReadablyAtEveryQuarterTurn)
{
    for (const double rotation : {0.0, 90.0, 180.0, 270.0}) {
        SCOPED_TRACE(rotation);
        auto view = make<EditBarcodeRibbonWidget>(barcodeJson(6, "12345", rotation), RibbonType::barcode, 4);
        const auto element = std::make_shared<BarcodeBoardElement>(view);
        EXPECT_FALSE(element->isContentInvalid());
        EXPECT_TRUE(element->toolTip().isEmpty());
        // The five digits are padded with seven zeros to twelve. The check digit follows from
        // 1+3+5 plus 3×(2+4), which is 27, so 3 completes it to 30.
        EXPECT_EQ(CodeReader::read(capture(element)), "1234500000003");
    }
}

TEST(BarcodeBoardElement, AnEditChangesTheRevisionAndInvalidContentStaysFlagged)
{
    auto view = make<EditBarcodeRibbonWidget>(barcodeJson(5, "9638507", 0), RibbonType::barcode, 4);
    const auto element = std::make_shared<BarcodeBoardElement>(view);
    // Read before the edit, since the element is not rebuilt: the same object must report another
    // revision once its view model changes.
    const quint64 before = element->contentRevision();
    dynamic_cast<EditBarcodeRibbonViewModel*>(view->ribbonViewModel.get())->updateContent("12AB567");
    EXPECT_NE(element->contentRevision(), before);
    EXPECT_TRUE(element->isContentInvalid());
    EXPECT_EQ(element->toolTip(), CodeErrorMark::tooltip(element->contentError()));
    // The previous, valid bars must be gone too, not just flagged in the tooltip.
    EXPECT_EQ(CodeReader::read(capture(element)), "<unreadable>");
}

TEST(QrBoardElement, EveryKindDrawsOnTheBoardReadably)
{
    struct Case {
        QrcodeEncodingType symbology;
        QString content;
    };
    const Case cases[] = {
        {QrcodeEncodingType::qrcode, QString::fromUtf8("héllo")},
        {QrcodeEncodingType::pdf417, "PDF417 on the board"},
        {QrcodeEncodingType::matriz, "Data Matrix 123"},
        {QrcodeEncodingType::aztec, "Aztec 42"},
            };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        auto view = make<EditQrRibbonWidget>(qrJson(int(c.symbology), c.content), RibbonType::qrcode, 5);
        const auto element = std::make_shared<QrBoardElement>(view);
        EXPECT_FALSE(element->isContentInvalid());
        // Compared as UTF-8 bytes, so the accented letter in the first case also checks the
        // character encoding on the way through the symbol.
        EXPECT_EQ(CodeReader::read(capture(element)), c.content.toStdString());
    }
}

TEST(QrBoardElement, AnEmptyContentIsFlaggedAndShowsTheMark)
{
    auto view = make<EditQrRibbonWidget>(qrJson(1, ""), RibbonType::qrcode, 5);
    const auto element = std::make_shared<QrBoardElement>(view);
    EXPECT_TRUE(element->isContentInvalid());
    EXPECT_EQ(element->toolTip(), CodeErrorMark::tooltip(element->contentError()));
    const QImage image = capture(element);
    // The frame is 38 by 20 mm, or 304 by 160 dots, so this samples pixel (152, 94), 14 dots below
    // the middle.
    const QRgb centre = image.pixel(image.width() / 2, image.height() / 2 + 14);
    EXPECT_GT(qRed(centre), 200);
    // White paper also has a red value above 200; the low green value is what tells the mark from
    // the background.
    EXPECT_LT(qGreen(centre), 100);
}

// The reader's Data Matrix and Aztec detectors search outwards from the middle of the picture:
// an off-centre symbol on a whole label is not found, which is why the other tests read each
// element's own frame. Centred on the label, every square symbol reads from the whole capture.
TEST(QrBoardElement, SquareSymbolsCentredOnTheLabelDecodeFromTheWholeCapture)
{
    struct Case {
        QrcodeEncodingType symbology;
        QString content;
    };
    const Case cases[] = {
        {QrcodeEncodingType::qrcode, "QR 42"},
        {QrcodeEncodingType::matriz, "Data Matrix 123"},
        {QrcodeEncodingType::aztec, "Aztec 42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        QString json = qrJson(int(c.symbology), c.content);
        // Moves the box to the middle: 11 + 38/2 and 20 + 20/2 are both 30 mm, or 240 dots. The
        // text searched for must match what qrJson writes exactly, otherwise nothing is replaced.
        json.replace(QStringLiteral(R"("x":5,"y":5)"), QStringLiteral(R"("x":11,"y":20)"));
        auto view = make<EditQrRibbonWidget>(json, RibbonType::qrcode, 5);
        const auto element = std::make_shared<QrBoardElement>(view);
        // Stops here if the replacement did not take effect, before a failed read could be
        // mistaken for a drawing problem.
        ASSERT_EQ(element->frame().center(), kLabel.center());
        LabelBoardScene scene;
        scene.boardSide = kLabel.width();
        scene.labelRect = kLabel;
        scene.showPrintableArea = false;
        scene.elements = {element};
        QImage image(int(kLabel.width()), int(kLabel.height()), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        LabelBoardPainter::paint(painter, scene, LabelBoardPainter::Mode::Preview);
        painter.end();
        EXPECT_EQ(CodeReader::read(image), c.content.toStdString());
    }
}

// The code tells its content to the developer log once per change, not at every paint.
TEST(QrBoardElement, LogsItsContentOncePerChange)
{
    QStringList lines;
    llog().logger().setPassEvents(true);
    llog().logger().setSink([&](LogLevel level, const QString& line) {
        // Keeps debug lines with the code's own prefix, so other logging during creation and
        // painting does not disturb the count.
        if (level == LogLevel::Debug && line.contains(QStringLiteral("qr  widget")))
            lines.append(line);
    });
    auto view = make<EditQrRibbonWidget>(qrJson(int(QrcodeEncodingType::qrcode), QStringLiteral("first")), RibbonType::qrcode, 7);
    const auto element = std::make_shared<QrBoardElement>(view);
    capture(element);
    capture(element);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("qr  widget 刷新---- content:first  encodingType:%1").arg(int(QrcodeEncodingType::qrcode))))
        << lines[0].toStdString();
    // The list is not cleared, so after this change and two more paints it must hold two lines,
    // with the new content at index 1.
    dynamic_cast<EditQrRibbonViewModel*>(view->ribbonViewModel.get())->updateContent(QStringLiteral("second"));
    capture(element);
    capture(element);
    llog().logger().setSink({});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("content:second"))) << lines[1].toStdString();
}
