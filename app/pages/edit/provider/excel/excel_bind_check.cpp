#include "pages/edit/provider/excel/excel_bind_check.h"

#include "l10n/localize.h"
#include "tool/barcode/barcode_tool.h"

#include <algorithm>

namespace ExcelBindCheck {

bool columnFits(const ExcelRibbonModel& source, qint64 column, RibbonType type, int code)
{
    const QList<ExcelCellModel> cells = ExcelRibbonModelEX::getColumList(source, column);
    const auto all = [&cells](auto&& test) {
        return std::all_of(cells.cbegin(), cells.cend(), [&](const ExcelCellModel& cell) { return test(cell.value.value_or(QString())); });
    };
    if (type == RibbonType::barcode) {
        const auto symbology = RibbonEnum::fromValue<BarcodeEncodingType>(code);
        if (!symbology)
            return false;
        return all([&](const QString& value) { return !BarcodeTool::validContentFliter(*symbology, value).isEmpty(); });
    }
    if (type == RibbonType::qrcode)
        return all([](const QString& value) { return !value.isEmpty(); });
    return true;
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
