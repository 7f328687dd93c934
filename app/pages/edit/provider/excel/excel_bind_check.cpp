/*
 * Walks the rows a print would fill and stops at the first cell the element kind cannot show. The
 * public checks share one scan and differ in the predicate they pass: a barcode asks the
 * symbology's filter, a 2-D code asks for a non-empty value. The result carries the row number and
 * value, which misfitText turns into a message.
 */
#include "pages/edit/provider/excel/excel_bind_check.h"

#include "l10n/localize.h"
#include "pages/edit/provider/excel/excel_data_rows.h"
#include "tool/barcode/barcode_tool.h"

#include <functional>

namespace ExcelBindCheck {

namespace {

// The first cell of the column, in the rows the print fills, that `suits` refuses.
std::optional<Misfit> firstRefused(const ExcelRibbonModel& source, qint64 column, const std::function<bool(const QString&)>& suits)
{
    if (column < 0)
        return std::nullopt;  // no column chosen yet
    // Label k prints data row k, or k - 1 when the sheet's first row holds no names.
    const ExcelDataRows rows(source);
    const qint64 labels = source.seletedIndexs.size();
    for (qint64 k = 1; k <= labels; ++k) {
        // With three chosen rows n runs 1, 2, 3 when the first row holds names and 0, 1, 2 when it
        // does not, since entry 0 of the list is the sheet's first row.
        const qint64 n = source.firstRowSelected ? k : k - 1;
        const std::optional<qint64> sheetRow = rows.sheetRow(n);
        // The list drops repeated and out-of-range choices, so it can be shorter than the count of
        // chosen indexes.
        if (!sheetRow)
            continue;
        const QString value = rows.cell(n, column, std::nullopt).value.value_or(QString());
        // A missing cell is tested as "". Sheet rows count from 0, so index 4 is reported as row
        // 5.
        if (!suits(value))
            return Misfit{*sheetRow + 1, value};
    }
    return std::nullopt;
}

} // namespace

std::optional<Misfit> firstMisfit(const ExcelRibbonModel& source, qint64 column, RibbonType type, int code)
{
    if (type == RibbonType::barcode) {
        const auto symbology = RibbonEnum::fromValue<BarcodeEncodingType>(code);
        // An unknown symbology with a column chosen is still a refusal, but one that points at no
        // row: row 0 and an empty value.
        if (!symbology)
            return column < 0 ? std::nullopt : std::optional<Misfit>(Misfit{});
        return firstRefused(source, column,
                            [s = *symbology](const QString& value) { return !BarcodeTool::validContentFliter(s, value).isEmpty(); });
    }
    if (type == RibbonType::qrcode)
        return firstEmpty(source, column);
    return std::nullopt;
}

std::optional<Misfit> firstEmpty(const ExcelRibbonModel& source, qint64 column)
{
    return firstRefused(source, column, [](const QString& value) { return !value.isEmpty(); });
}

QString misfitText(const Misfit& misfit)
{
    const Localize* texts = Localize::current();
    return texts ? texts->dataCodeMismatchRow(misfit.row, misfit.value)
                 : QStringLiteral("The data in row %1 does not conform to the code specification: \"%2\"").arg(misfit.row).arg(misfit.value);
}

QString kindLabel(RibbonType type, int code)
{
    QString label = keyLookup(RibbonEnum::text(type));
    if (type == RibbonType::barcode)
        if (const auto symbology = RibbonEnum::fromValue<BarcodeEncodingType>(code))
            label += QStringLiteral(" / ") + RibbonEnum::text(*symbology);
    if (type == RibbonType::qrcode)
        if (const auto symbology = RibbonEnum::fromValue<QrcodeEncodingType>(code))
            label += QStringLiteral(" / ") + RibbonEnum::text(*symbology);
    return label;
}

} // namespace ExcelBindCheck
