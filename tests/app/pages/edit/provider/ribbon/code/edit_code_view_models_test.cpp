/*
 * Checks the holders that keep the state of a barcode or 2D code element, the two lists of code
 * types offered for choice, and the step that sizes the frame of a PDF417 code. A test fills a
 * model, builds a holder on it, calls the holder's updates and reads the result back through
 * lastState or a getter. PDF417 pictures are drawn on request by make417Image and kept in the
 * holder, so that call comes before a look at the picture or at isContentInvalid. Where a picture
 * must be legible, CodeReader decodes it and the text is compared.
 */
#include "pages/edit/provider/ribbon/code/barcode_list_view_model.h"
#include "pages/edit/provider/ribbon/code/edit_barcode_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/code/edit_qr_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/code/qr_list_view_model.h"
#include "pages/edit/provider/ribbon/element_refit.h"

#include "code/code_reader.h"

#include <gtest/gtest.h>

TEST(EditBarcodeRibbonViewModel, StoresWhatItIsGiven)
{
    // codeString and wordSpacing get values here that no later update touches, so finding them
    // unchanged at the end shows that an update leaves the other fields alone.
    BarcodeRibbonModel m;
    m.encondingType = RibbonEnum::value(BarcodeEncodingType::ean13);
    m.codeString = "kept";
    m.wordSpacing = 3;
    EditBarcodeRibbonViewModel h(m);
    h.updateContent("LETTERS");
    h.updateType(2);
    h.updateFontSize(3.2);
    h.updateStyle(0);
    const BarcodeRibbonModel s = h.lastState();
    EXPECT_EQ(s.content, "LETTERS");
    EXPECT_EQ(s.encondingType, 2);
    EXPECT_DOUBLE_EQ(s.fontSize, 3.2);
    EXPECT_EQ(s.style, 0);
    EXPECT_EQ(s.codeString, "kept");
    EXPECT_EQ(s.wordSpacing, 3);
    EXPECT_EQ(h.getContent(), "LETTERS");
}

TEST(EditBarcodeRibbonViewModel, BindingIsByColumnName)
{
    BarcodeRibbonModel m;
    m.content = "4006381333931";
    m.excelFileName = "sheet.xlsx";
    // A file name alone is not a binding; hasBindExcel turns true once the column name is set.
    EditBarcodeRibbonViewModel onlyFile(m);
    EXPECT_FALSE(onlyFile.hasBindExcel());
    m.excelColumnName = "EAN";
    m.excelColumCoordinate = "C";
    EditBarcodeRibbonViewModel bound(m);
    EXPECT_TRUE(bound.hasBindExcel());
    // Unbinding also empties the file name but leaves the content, so the element keeps its text.
    bound.unBindExcel();
    EXPECT_FALSE(bound.hasBindExcel());
    EXPECT_TRUE(bound.lastState().excelFileName.isEmpty());
    EXPECT_EQ(bound.getContent(), "4006381333931");

    QrRibbonModel q;
    q.excelFileName = "sheet.xlsx";
    EXPECT_FALSE(EditQrRibbonViewModel(q).hasBindExcel());
    q.excelColumnName = "URL";
    EditQrRibbonViewModel qr(q);
    EXPECT_TRUE(qr.hasBindExcel());
    qr.unBindExcel();
    EXPECT_FALSE(qr.hasBindExcel());
}

TEST(EditCodeViewModels, UnknownStoredTypesFallBackToTheDrawnDefault)
{
    // 1 and 9 are the ends of the accepted barcode range and stand for themselves; 0 and 10 below
    // lie just outside it.
    for (int value : {1, 5, 9}) {
        BarcodeRibbonModel m;
        m.encondingType = value;
        EXPECT_EQ(RibbonEnum::value(EditBarcodeRibbonViewModel(m).symbology()), value);
    }
    for (int value : {0, 10, -3}) {
        BarcodeRibbonModel m;
        m.encondingType = value;
        EXPECT_EQ(EditBarcodeRibbonViewModel(m).symbology(), BarcodeEncodingType::itf25) << value;
        QrRibbonModel q;
        // 0 is swapped for 5 while 10 and -3 pass unchanged, so the QR holder is tried with 5, 10
        // and -3. The two holders fall back to different types, itf25 and qrcode.
        q.encodingType = value + (value == 0 ? 5 : 0);
        EXPECT_EQ(EditQrRibbonViewModel(q).symbology(), QrcodeEncodingType::qrcode) << value;
    }
    QrRibbonModel q;
    q.encodingType = 3;
    EXPECT_EQ(EditQrRibbonViewModel(q).symbology(), QrcodeEncodingType::matriz);
}

TEST(EditCodeViewModels, PickersListTheTypesInOrder)
{
    const CodeTypeList barcodes = barcodeListViewModelProvider().read()->state();
    ASSERT_EQ(barcodes.size(), 9u);
    // The expected order comes from the enum's own member list, so a picker that lists the types
    // in another order fails here.
    const auto members = RibbonEnum::members<BarcodeEncodingType>();
    for (size_t i = 0; i < barcodes.size(); ++i)
        EXPECT_EQ(barcodes[i].first, members[i]);
    EXPECT_EQ(barcodes.front().second, "assets/icons/dropdown_barcode_128@2x.png");
    EXPECT_EQ(barcodes.back().second, "assets/icons/dropdown_barcode_itf25@2x.png");

    const QrTypeList codes = qrListViewModelProvider().read()->state();
    const QrTypeList expected = {{QrcodeEncodingType::qrcode, "assets/icons/qr_QR_CODE@2x.png"},
                                 {QrcodeEncodingType::pdf417, "assets/icons/qr_PDF_417@2x.png"},
                                 {QrcodeEncodingType::matriz, "assets/icons/qr_DATA_Matrix@2x.png"},
                                 {QrcodeEncodingType::aztec, "assets/icons/qr_Aztec@2x.png"}};
    EXPECT_EQ(codes, expected);
}

TEST(EditQrRibbonViewModel, Pdf417PictureIsTransparentAndReadable)
{
    QrRibbonModel m;
    m.encodingType = 2;
    m.content = "PDF417 label 01";
    EditQrRibbonViewModel h(m);
    // Building the holder draws nothing; the optional stays empty until make417Image runs.
    EXPECT_FALSE(h.pdf417Png().has_value());
    h.make417Image(80, 40);
    ASSERT_TRUE(h.pdf417Png().has_value());
    // The picture is decoded from the PNG bytes, which shows that the transparency survives the
    // encoding.
    const QImage png = QImage::fromData(*h.pdf417Png(), "PNG");
    EXPECT_EQ(png.size(), QSize(80, 40));
    EXPECT_FALSE(h.isContentInvalid());
    // Row 20 is halfway down the 40 pixel high picture. Fully transparent pixels there show that
    // the gaps between the bars are left open, not painted white.
    int transparent = 0;
    for (int x = 0; x < 80; ++x)
        transparent += qAlpha(png.pixel(x, 20)) == 0;
    EXPECT_GT(transparent, 0);

    // A second call replaces the kept picture. The small one was checked for size and transparency
    // only; the reading is done on this larger one.
    h.make417Image(380, 80);
    EXPECT_EQ(CodeReader::read(*h.pdf417Image()), "PDF417 label 01");
    // A new content alone leaves the kept picture as it was.
    h.updateContent("other");
    EXPECT_EQ(CodeReader::read(*h.pdf417Image()), "PDF417 label 01");
}

TEST(EditQrRibbonViewModel, RefusedPdf417ContentIsBlankAndFlagged)
{
    // Both ends of the length rule: no text, and one character more than the 1440 that are still
    // accepted. A refused content still gives a picture of the requested size, but an empty one.
    for (const QString& content : {QString(), QString(1441, 'x')}) {
        QrRibbonModel m;
        m.encodingType = 2;
        m.content = content;
        EditQrRibbonViewModel h(m);
        h.make417Image(300, 60);
        EXPECT_TRUE(h.isContentInvalid()) << content.size();
        ASSERT_TRUE(h.pdf417Image().has_value());
        EXPECT_EQ(h.pdf417Image()->size(), QSize(300, 60));
        EXPECT_EQ(CodeReader::read(*h.pdf417Image()), "<unreadable>");
        // Every seventh pixel is sampled, 9 rows of 43 points, and the first one that is not
        // transparent ends the test.
        for (int y = 0; y < 60; y += 7)
            for (int x = 0; x < 300; x += 7)
                ASSERT_EQ(qAlpha(h.pdf417Image()->pixel(x, y)), 0);
    }
}

TEST(ElementRefit, Remake417SizesTheFrameFromTheContent)
{
    struct Case {
        int length;
        std::optional<double> ratio;  // width / height; none keeps the width
    };
    // 16 characters give a code of 38 by 8, so a frame 64 high becomes 64 * 38 / 8 = 304 wide. One
    // more character gives 38 by 10 and a width of 243.2. At 1441 there is no size to take, and
    // the frame keeps its width of 123.
    const Case cases[] = {{16, 38.0 / 8}, {17, 38.0 / 10}, {0, 38.0 / 6}, {1440, 38.0 / 186}, {1441, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        QrRibbonModel m;
        m.encodingType = 2;
        m.content = QString(c.length, 'a');
        EditQrRibbonViewModel h(m);
        EditRibbonLocationModel f;
        f.width = 123;
        f.height = 64;
        RibbonLocaltionViewModel frame(f);
        ElementRefit::remake417(h, frame);
        const EditRibbonLocationModel now = frame.getLastState();
        EXPECT_DOUBLE_EQ(now.height, 64);
        EXPECT_DOUBLE_EQ(now.width, c.ratio ? 64 * *c.ratio : 123);
        // A content without a size must not leave an infinite or undefined width in the frame.
        EXPECT_TRUE(std::isfinite(now.width));
        ASSERT_TRUE(h.pdf417Image().has_value());
        // The picture follows the new frame with the width cut to whole pixels: 243.2 gives a
        // picture 243 wide.
        EXPECT_EQ(h.pdf417Image()->size(), QSize(int(now.width), 64));
        // Empty content counts as invalid although it has a size, 38 by 6, and therefore still
        // changes the frame's width.
        EXPECT_EQ(h.isContentInvalid(), c.length == 0 || c.length > 1440);
    }
    EXPECT_EQ(ElementRefit::calculator417Size(QString(16, 'a')), QSizeF(38, 8));
    EXPECT_EQ(ElementRefit::calculator417Size(QString()), QSizeF(38, 6));
}
