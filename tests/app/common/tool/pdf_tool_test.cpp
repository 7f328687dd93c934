/*
 * Checks that pictures become PDF pages of the exact size with their dots untouched. Most tests
 * build a document in memory, write it to a temporary folder and let the Poppler command line
 * tools list its contents or draw it back to a PNG, which is then compared with the source. These
 * programs must be installed where the tests run. Input that cannot be printed faithfully must
 * give an error and no bytes.
 */
#include "common/tool/pdf_tool.h"
#include "common/tool/print_dots.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// pdfinfo / pdfimages output of the written file.
QString tool(const QString& program, const QStringList& args)
{
    // Only standard output is returned. A program that is missing gives an empty text, so the
    // checks on its contents fail instead of hanging.
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10'000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    // The name is fixed, so a second call with the same folder overwrites the first file. The
    // QFile closes when the function returns, which flushes the bytes before another program reads
    // them.
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Where two pictures first differ, for the failure message; empty when they are the same.
std::string firstDifference(const QImage& a, const QImage& b)
{
    // Compared first, because the loops below use the bounds of a for both pictures.
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first differs at " + std::to_string(x) + ", " + std::to_string(y);
    return {};
}

QImage barsImage(int w, int h)
{
    // Bars 3 pixels wide with gaps of 3, in pure black and white: a picture that can be stored
    // with one bit per pixel and in which a smoothed edge would show as grey.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int x = 10; x < w - 10; x += 6)
        p.fillRect(x, 20, 3, h - 40, Qt::black);
    return image;
}

} // namespace

TEST(PdfToolTest, LabelPageHasExactSizeNoMarginsAndALosslessImageAtPrinterResolution)
{
    QTemporaryDir dir;
    // A 50 × 30 mm label turned for rotation 0: a 240 × 400 picture on an 85.04 × 141.73 pt page.
    const PdfResult pdf = PdfTool::imageToPDFList(PdfPageFormat::fromMillimetres(30, 50), {barsImage(240, 400)}, 203);
    ASSERT_TRUE(pdf.ok()) << pdf.error.toStdString();
    const QString path = writeFile(dir, pdf.bytes);

    // pdfinfo lines up its values with runs of blanks; simplified() makes each run one blank so
    // that the searched texts match.
    const QString info = tool(QStringLiteral("pdfinfo"), {path}).simplified();
    EXPECT_TRUE(info.contains(QStringLiteral("Pages: 1"))) << info.toStdString();
    // 30 mm / 25.4 × 72 gives 85.0394 points, and 50 mm gives 141.732.
    EXPECT_TRUE(info.contains(QStringLiteral("Page size: 85.0394 x 141.732 pts"))) << info.toStdString();

    const QStringList images = tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(u'\n');
    // The list opens with a heading and a ruled line, so the first picture is at index 2.
    ASSERT_GE(images.size(), 3);
    const QStringList cols = images[2].simplified().split(u' ');
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi
    EXPECT_EQ(cols[3], QStringLiteral("240"));
    EXPECT_EQ(cols[4], QStringLiteral("400"));
    EXPECT_EQ(cols[5], QStringLiteral("gray"));
    EXPECT_EQ(cols[7], QStringLiteral("1"));      // black and white: one bit per pixel
    EXPECT_EQ(cols[8], QStringLiteral("image"));  // deflated, not JPEG
    // 240 pixels over 85.04 points are 203.2 per inch, listed as 203.
    EXPECT_EQ(cols[12], QStringLiteral("203"));

    // Read back pixel for pixel.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("203"), QStringLiteral("-png"),
                                                   path, dir.filePath(QStringLiteral("page"))});
    QImage back(dir.filePath(QStringLiteral("page-1.png")));
    // At 203 dpi the page measures 239.8 × 399.6 dots, drawn as 240 × 400, so one dot stands for
    // one pixel of the source.
    ASSERT_EQ(back.size(), QSize(240, 400));
    EXPECT_EQ(firstDifference(back.convertToFormat(QImage::Format_RGB32), barsImage(240, 400)), "");
}

TEST(PdfToolTest, ImageOfAnotherAspectIsCentredWithBandsNeverStretched)
{
    QTemporaryDir dir;
    QImage square(100, 100, QImage::Format_RGB32);
    square.fill(Qt::black);
    // At 72 dpi a pixel is one point: the square fills x from 50 to 150 and leaves a white band of
    // 50 on either side.
    const PdfResult pdf = PdfTool::imageToPDFList(PdfPageFormat{200, 100}, {square}, 72);
    ASSERT_TRUE(pdf.ok());
    const QString path = writeFile(dir, pdf.bytes);
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), path,
                                                   dir.filePath(QStringLiteral("page"))});
    const QImage back = QImage(dir.filePath(QStringLiteral("page-1.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), QSize(200, 100));
    EXPECT_EQ(back.pixel(10, 50), qRgb(255, 255, 255));   // left band
    EXPECT_EQ(back.pixel(100, 50), qRgb(0, 0, 0));        // centre
    EXPECT_EQ(back.pixel(190, 50), qRgb(255, 255, 255));  // right band
}

TEST(PdfToolTest, ColourAndGreyKeepTheirSamplesAndTransparencyPrintsWhite)
{
    QTemporaryDir dir;
    QImage picture(40, 20, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the part left unpainted has to be made transparent
    // explicitly.
    picture.fill(Qt::transparent);
    QPainter paint(&picture);
    paint.fillRect(0, 0, 10, 10, QColor(200, 10, 10));
    paint.fillRect(10, 0, 10, 10, QColor(128, 128, 128));
    // The painter must let go of the picture before it is copied into the list.
    paint.end();
    const PdfResult pdf = PdfTool::imageToPDFList(PdfPageFormat{40, 20}, {picture}, 72);
    ASSERT_TRUE(pdf.ok());
    const QString path = writeFile(dir, pdf.bytes);
    // One coloured patch is enough to store the whole picture as rgb; the grey patch must still
    // come back with its three samples at 128.
    EXPECT_TRUE(tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).contains(QStringLiteral("rgb")));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), path,
                                                   dir.filePath(QStringLiteral("page"))});
    const QImage back = QImage(dir.filePath(QStringLiteral("page-1.png"))).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back.pixel(5, 5), qRgb(200, 10, 10));
    EXPECT_EQ(back.pixel(15, 5), qRgb(128, 128, 128));
    // This corner was never painted, so it shows what transparency turns into.
    EXPECT_EQ(back.pixel(35, 15), qRgb(255, 255, 255));
}

TEST(PdfToolTest, ManyPagesOneDocumentAndAPictureLargerThanThePageIsRefusedNotResampled)
{
    const PdfResult pdf = PdfTool::imageToPDFList(PdfPageFormat::fromMillimetres(50, 30),
                                                  {barsImage(400, 240), barsImage(400, 240), barsImage(400, 240)}, 203);
    ASSERT_TRUE(pdf.ok()) << pdf.error.toStdString();
    QTemporaryDir dir;
    const QString path = writeFile(dir, pdf.bytes);
    EXPECT_TRUE(tool(QStringLiteral("pdfinfo"), {path}).simplified().contains(QStringLiteral("Pages: 3")));
    const QStringList images = tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(u'\n');
    EXPECT_EQ(images[2].simplified().split(u' ')[3], QStringLiteral("400"));

    // At half the resolution the page has 200 x 120 dots: shrinking would drop every other row.
    const PdfResult half = PdfTool::imageToPDFList(PdfPageFormat::fromMillimetres(50, 30), {barsImage(400, 240)}, 101.5);
    EXPECT_FALSE(half.ok());
    // No bytes come with the error, so a caller has no partial document to print by mistake.
    EXPECT_TRUE(half.bytes.isEmpty());
    EXPECT_TRUE(half.error.contains(QStringLiteral("larger than the page"))) << half.error.toStdString();
}

// Columns and rows one dot wide in a pattern of no period, so that a dot row or column dropped or
// doubled anywhere shows.
QImage oneDotPattern(QSize size, unsigned seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Columns change at every dot, while rows repeat in bands of seven (0 to 6, 7 to 13).
            // A row lost inside a band still shows, because every band edge below it moves up by
            // one. The unsigned products wrap by definition, so a seed gives the same pattern on
            // every machine.
            unsigned h = seed ^ (unsigned(x) * 0x9E3779B1u) ^ (unsigned(y / 7) * 0x85EBCA77u);
            h ^= h >> 15;
            h *= 0x2C1B3C6Du;
            h ^= h >> 12;
            image.setPixel(x, y, (h & 1) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    return image;
}

TEST(PdfToolTest, APictureOfThePagesDotsIsDrawnBackDotForDotAtEverySizeAndResolution)
{
    // Many of these sizes are no whole number of dots: 20 mm at 203 dpi is 159.8, while 25.4 mm is
    // exactly 203. The fractions are where a picture could be stretched by a dot.
    for (const double widthMm : {20.0, 25.4, 50.0, 62.0, 100.3}) {
        for (const double dpi : {203.0, 300.0, 600.0}) {
            SCOPED_TRACE(std::to_string(widthMm) + " mm at " + std::to_string(int(dpi)) + " dpi");
            const QSizeF mm(widthMm, 10.1);
            // The picture is made with the very dot count computed for the page, so it needs no
            // scaling.
            const PrintDots dots = PrintDots::of(mm, dpi);
            ASSERT_FALSE(dots.isNull());
            const QImage picture = oneDotPattern(dots.dots, unsigned(widthMm * 10 + dpi));
            const PdfResult pdf = PdfTool::imageToPDFList(PdfPageFormat::fromMillimetres(mm.width(), mm.height()), {picture}, dpi);
            ASSERT_TRUE(pdf.ok()) << pdf.error.toStdString();
            QTemporaryDir dir;
            const QString path = writeFile(dir, pdf.bytes);
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), path,
                                                           dir.filePath(QStringLiteral("page"))});
            const QImage back = QImage(dir.filePath(QStringLiteral("page-1.png"))).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(back.isNull());
            // The drawn page may be larger than the picture, since a page can end within a dot.
            // The comparison therefore takes the top left part, which has to lie wholly inside the
            // page.
            ASSERT_GE(back.width(), picture.width());
            ASSERT_GE(back.height(), picture.height());
            EXPECT_EQ(firstDifference(back.copy(QRect(QPoint(0, 0), picture.size())), picture), "") << back.width() << "x" << back.height() << " " << picture.width() << "x" << picture.height();
        }
    }
}

TEST(PdfToolTest, BadInputsGiveAnErrorNotAFile)
{
    const QImage ok = barsImage(40, 20);
    // Margins of 5 on both sides of a page 10 wide leave no width. NaN needs its own case because
    // every ordering comparison with it is false, so a test for "zero or less" alone would let it
    // pass.
    struct Case {
        const char* name;
        PdfPageFormat format;
        QList<QImage> images;
        double dpi;
    } cases[] = {
        {"zero page", PdfPageFormat{0, 10}, {ok}, 203},
        {"margins eat the page", PdfPageFormat{10, 10, 5, 5, 0, 0}, {ok}, 203},
        {"no image", PdfPageFormat{10, 10}, {}, 203},
        {"null image", PdfPageFormat{10, 10}, {QImage()}, 203},
        {"zero dpi", PdfPageFormat{10, 10}, {ok}, 0},
        {"nan page", PdfPageFormat{std::nan(""), 10}, {ok}, 203},
    };
    for (const Case& c : cases) {
        const PdfResult pdf = PdfTool::imageToPDFList(c.format, c.images, c.dpi);
        EXPECT_FALSE(pdf.ok()) << c.name;
        EXPECT_TRUE(pdf.bytes.isEmpty()) << c.name;
    }
}
