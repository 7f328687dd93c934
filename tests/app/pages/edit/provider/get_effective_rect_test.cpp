/*
 * Checks the printable area of a label in dots, first through the bare function and then through
 * the document holder that serves it. The function takes a label and a printer model, and its
 * result is compared with rectangles worked out by hand from the print width, the end margin and
 * the list of printable lengths. The holder tests swap the printer list in the shared lookup or
 * change the label, then ask again, which shows what reaches the area and what leaves it alone.
 */
#include "pages/edit/provider/get_effective_rect.h"

#include "pages/edit/provider/edit_template_view_model.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"

#include <gtest/gtest.h>

namespace {

// Converts millimetres at 203 dots to the inch without rounding, so 48 mm is about 383.62 dots.
// The label's own sides are rounded up to whole dots, which is why the expected values mix both.
double dots(double mm)
{
    return mm / 25.4 * 203;
}

// By default 48 mm of print width, a 2 mm margin shared by the two ends and no list of lengths, so
// a case names just what it changes.
PrinterInfoModel printer(QString unit = QStringLiteral("mm"), double margin = 2, QList<PrintingHeightList> heights = {},
                         double maxWidth = 48)
{
    PrinterInfoModel p;
    p.deviceName = QStringLiteral("P48");
    p.maxWidth = maxWidth;
    p.effectivePrintingHeightUnit = std::move(unit);
    p.effectivePrintingHeightValue = margin;
    p.printingHeightList = std::move(heights);
    return p;
}

TemplateModel label(qint64 rotation)
{
    TemplateModel d = makeTemplateModel();
    d.width = 50; // 400 dots
    d.height = 30; // 240 dots
    d.rotation = rotation;
    d.device = QStringLiteral("P48");
    return d;
}

struct AreaCase {
    const char* name;
    qint64 rotation;
    PrinterInfoModel printer;
    QRectF expected;
};

TEST(GetEffectiveRect, ACentredAreaFromTheWidthLimitAndTheMargin)
{
    // Half of what is left over on each side: (400 - 383.62) / 2 is about 8.19 dots.
    const double side48 = (400 - dots(48)) / 2;
    // The 30 mm side fits inside the 48 mm print width, so only the rounding remains: (240 -
    // 239.76) / 2, about 0.12 dots.
    const double side30 = (240 - dots(30)) / 2;
    const double side50 = (400 - dots(50)) / 2;  // the whole 50 mm, less the rounding up to whole dots
    const double halfMargin = dots(2) / 2;
    // The entry for 50 mm allows 40 mm, centred: (400 - 319.69) / 2 is about 40.16 dots. The entry
    // for 49.9 mm must not be taken for it.
    const double entry = (400 - dots(40)) / 2;
    // The length is the label's height at rotation 90 and its width at 0 or 180, so the same 50 mm
    // entry applies at 0 and not at 90. Ten per cent of 240 dots is 24, split as 12 at each end.
    const AreaCase cases[] = {
        {"rotation 90: 48 mm across the width, 1 mm at each end", 90, printer(),
         QRectF(QPointF(side48, halfMargin), QPointF(400 - side48, 240 - halfMargin))},
        {"rotation 0: the height stays whole, the margin runs along the width", 0, printer(),
         QRectF(QPointF(halfMargin, side30), QPointF(400 - halfMargin, 240 - side30))},
        {"rotation 180 is like 0", 180, printer(), QRectF(QPointF(halfMargin, side30), QPointF(400 - halfMargin, 240 - side30))},
        {"an exact printable-length entry replaces the margin", 0,
         printer(QStringLiteral("mm"), 2, {PrintingHeightList{49.9, 10}, PrintingHeightList{50, 40}}),
         QRectF(QPointF(entry, side30), QPointF(entry + dots(40), 240 - side30))},
        {"an entry for another length changes nothing", 90, printer(QStringLiteral("mm"), 2, {PrintingHeightList{50, 40}}),
         QRectF(QPointF(side48, halfMargin), QPointF(400 - side48, 240 - halfMargin))},
        {"a margin in per cent of the length", 90, printer(QStringLiteral("%"), 10),
         QRectF(QPointF(side48, 12), QPointF(400 - side48, 228))},
        {"no print width: the whole label across", 90, printer(QStringLiteral("mm"), 2, {}, 0),
         QRectF(QPointF(side50, halfMargin), QPointF(400 - side50, 240 - halfMargin))},
        {"no print width at rotation 0: the whole label height", 0, printer(QStringLiteral("mm"), 2, {}, 0),
         QRectF(QPointF(halfMargin, side30), QPointF(400 - halfMargin, 240 - side30))},
    };
    for (const AreaCase& c : cases) {
        const QRectF area = getEffectiveRect(label(c.rotation), c.printer);
        EXPECT_NEAR(area.left(), c.expected.left(), 1e-9) << c.name;
        EXPECT_NEAR(area.top(), c.expected.top(), 1e-9) << c.name;
        EXPECT_NEAR(area.right(), c.expected.right(), 1e-9) << c.name;
        EXPECT_NEAR(area.bottom(), c.expected.bottom(), 1e-9) << c.name;
    }
    // Without a printer model there is no area, whatever the label.
    EXPECT_EQ(getEffectiveRect(label(0), std::nullopt), QRectF());
}

TEST(PrinterCatalogueLookup, MatchesTheNameOrANameInsideACommaList)
{
    PrinterCatalogueLookup lookup;
    // No catalogue function is set yet, and the lookup has to answer with nothing all the same.
    EXPECT_FALSE(lookup.getPrinterInfoModel(QStringLiteral("P48")).has_value());
    PrinterInfoModel half = printer();
    half.deviceName = QStringLiteral("H12");
    half.isHalfInch = 1;
    lookup.catalogue = [half] { return QList<PrinterInfoModel>{printer(), half}; };
    EXPECT_EQ(lookup.getPrinterInfoModel(QStringLiteral("P48"))->deviceName, QStringLiteral("P48"));
    // The beginning of a name is not enough: P4 must not find P48.
    EXPECT_FALSE(lookup.getPrinterInfoModel(QStringLiteral("P4")).has_value());
    EXPECT_TRUE(lookup.isHalfInch(QStringLiteral("X,H12")));
    EXPECT_FALSE(lookup.isHalfInch(QStringLiteral("H1")));
    EXPECT_EQ(PrinterCatalogueLookup::deviceName(QStringLiteral("A,B")), QStringLiteral("A"));
}

TEST(GetEffectiveRect, TheDocumentHolderReadsTheCatalogueAsItIsWhenItAsks)
{
    printerCatalogueLookup().catalogue = [] { return QList<PrinterInfoModel>{printer()}; };
    EditTemplateViewModel holder(label(90));
    const QRectF area = holder.getEffectivePrintingRect();
    EXPECT_NEAR(area.width(), dots(48), 1e-9);
    printerCatalogueLookup().catalogue = [] { return QList<PrinterInfoModel>{printer()}; };
    EXPECT_EQ(holder.getEffectivePrintingRect(), area); // the same model again: the same area
    // No model in the list has this name, so the area becomes empty.
    holder.updataDevice(QStringLiteral("none"));
    EXPECT_EQ(holder.getEffectivePrintingRect(), QRectF());
}

TEST(GetEffectiveRect, TheDocumentHolderKeepsTheAreaUntilTheLabelsSizeTurnOrPrinterChanges)
{
    PrinterInfoModel wide = printer();
    wide.deviceName = QStringLiteral("P60");
    wide.maxWidth = 60;
    printerCatalogueLookup().catalogue = [wide] { return QList<PrinterInfoModel>{printer(), wide}; };
    EditTemplateViewModel holder(label(90));
    const QRectF area = holder.getEffectivePrintingRect();
    EXPECT_NEAR(area.width(), dots(48), 1e-9);

    // New elements and a new name leave the area as it was found.
    TemplateModel edited = holder.getLastState();
    edited.ribbonData = QStringLiteral("[]");
    edited.name = QStringLiteral("edited");
    holder.updateModel(edited);
    EXPECT_EQ(holder.getEffectivePrintingRect(), area);

    // Another printer, size or turn finds it again.
    printerCatalogueLookup().catalogue = [wide] { return QList<PrinterInfoModel>{printer(), wide}; };
    // 60 mm of print width is more than the label's 50 mm, so the label sets the limit until it
    // grows to 70 mm below.
    holder.updataDevice(QStringLiteral("P60"));
    EXPECT_NEAR(holder.getEffectivePrintingRect().width(), dots(50), 1e-9);  // the whole 50 mm label
    holder.updataLabelSize(70, 30);
    EXPECT_NEAR(holder.getEffectivePrintingRect().width(), dots(60), 1e-9);
    holder.updataDevice(QStringLiteral("P48"));
    EXPECT_NEAR(holder.getEffectivePrintingRect().width(), dots(48), 1e-9);
    holder.updatePrintRotation(0);
    EXPECT_NEAR(holder.getEffectivePrintingRect().height(), dots(30), 1e-9);  // across the 30 mm side
    // The lookup is shared, so the list is taken out again for whatever test runs next.
    printerCatalogueLookup().catalogue = {};
}

TEST(GetEffectiveRect, ALaterPrinterListWithAnotherPrintWidthFindsTheAreaAgain)
{
    // Started offline with the bundled list; the service's list then gives the model 40 mm.
    printerCatalogueLookup().catalogue = [] { return QList<PrinterInfoModel>{printer()}; };
    EditTemplateViewModel holder(label(90));
    EXPECT_NEAR(holder.getEffectivePrintingRect().width(), dots(48), 1e-9);
    printerCatalogueLookup().catalogue = [] { return QList<PrinterInfoModel>{printer(QStringLiteral("mm"), 2, {}, 40)}; };
    EXPECT_NEAR(holder.getEffectivePrintingRect().width(), dots(40), 1e-9);
    // Another tab of the same label, opened while the first one still shows it, reads the new list.
    printerCatalogueLookup().catalogue = [] { return QList<PrinterInfoModel>{printer(QStringLiteral("mm"), 2, {}, 30)}; };
    EditTemplateViewModel other(label(90));
    EXPECT_NEAR(other.getEffectivePrintingRect().width(), dots(30), 1e-9);
    // The first holder follows the new list as well, though nothing was changed on its own label.
    EXPECT_NEAR(holder.getEffectivePrintingRect().width(), dots(30), 1e-9);
    // A list without the model: no printable area.
    printerCatalogueLookup().catalogue = [] { return QList<PrinterInfoModel>{}; };
    EXPECT_EQ(holder.getEffectivePrintingRect(), QRectF());
    printerCatalogueLookup().catalogue = {};
}

} // namespace
