#include "pages/edit/provider/excel/excel_bind_check.h"

#include "l10n/localize.h"
#include "pages/edit/provider/excel/excel_data_rows.h"
#include "tool/barcode/barcode_tool.h"

#include <functional>

namespace ExcelBindCheck {

std::optional<Misfit> firstMisfit(const ExcelRibbonModel& source, qint64 column, RibbonType type, int code)
{
    if (column < 0)
        return std::nullopt;  // no column chosen yet
    std::function<bool(const QString&)> suits;
    if (type == RibbonType::barcode) {
        const auto symbology = RibbonEnum::fromValue<BarcodeEncodingType>(code);
        if (!symbology)
            return Misfit{};
        suits = [s = *symbology](const QString& value) { return !BarcodeTool::validContentFliter(s, value).isEmpty(); };
    } else if (type == RibbonType::qrcode) {
        suits = [](const QString& value) { return !value.isEmpty(); };
    } else {
        return std::nullopt;
    }
    // Label k prints data row k, or k - 1 when the sheet's first row holds no names.
    const ExcelDataRows rows(source);
    const qint64 labels = source.seletedIndexs.size();
    for (qint64 k = 1; k <= labels; ++k) {
        const qint64 n = source.firstRowSelected ? k : k - 1;
        const std::optional<qint64> sheetRow = rows.sheetRow(n);
        if (!sheetRow)
            continue;
        const QString value = rows.cell(n, column, std::nullopt).value.value_or(QString());
        if (!suits(value))
            return Misfit{*sheetRow + 1, value};
    }
    return std::nullopt;
}

QString misfitText(const Misfit& misfit)
{
    const Localize* texts = Localize::current();
    return texts ? texts->dataCodeMismatchRow(misfit.row, misfit.value)
                 : QStringLiteral("The data in row %1 does not conform to the code specification: “%2”").arg(misfit.row).arg(misfit.value);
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
