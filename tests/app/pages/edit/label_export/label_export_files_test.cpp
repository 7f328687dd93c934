/*
 * Checks how export names are cleaned and shortened, and which pixel ratio a PDF capture gets for
 * a label size.
 */
#include "pages/edit/label_export/label_export_files.h"

#include <gtest/gtest.h>

TEST(LabelExportFiles, FileNamesAreSafe)
{
    struct Case {
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("Shelf \"A\""), QStringLiteral("Shelf A.png")},
        {QStringLiteral("a/b\\c:d*e?f<g>h|i"), QStringLiteral("a_b_c_d_e_f_g_h_i.png")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("_.._etc_passwd.png")},
        {QStringLiteral("  tab\there  "), QStringLiteral("tab_here.png")},
        {QStringLiteral("\"\""), QStringLiteral("label.png")},
        {QStringLiteral("..."), QStringLiteral("label.png")},
        {QStringLiteral("Ünïcødé 标签"), QStringLiteral("Ünïcødé 标签.png")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelExportFiles::exportFileName(c.name, QStringLiteral("png")), c.expected) << c.name.toStdString();

    // The character takes 3 bytes in UTF-8, so 300 of them make 900 bytes; the limit counts bytes,
    // and the cut must fall between characters and keep the extension.
    const QString longName = LabelExportFiles::exportFileName(QStringLiteral("标").repeated(300), QStringLiteral("pdf"));
    EXPECT_LE(longName.toUtf8().size(), 255);
    EXPECT_TRUE(longName.endsWith(QStringLiteral("标.pdf")));
}

TEST(LabelExportFiles, PdfCaptureRatioDependsOnTheLargerSide)
{
    EXPECT_EQ(LabelExportFiles::pdfPixelRatio(QSizeF(50, 30)), 2);
    // A side of exactly 100 still gets ratio 2; 100.5 on either side drops it to 1.
    EXPECT_EQ(LabelExportFiles::pdfPixelRatio(QSizeF(100, 100)), 2);
    EXPECT_EQ(LabelExportFiles::pdfPixelRatio(QSizeF(120, 40)), 1);
    EXPECT_EQ(LabelExportFiles::pdfPixelRatio(QSizeF(40, 100.5)), 1);
}
