/*
 * Edits one barcode record: each update passes change() a lambda that sets its own fields. The
 * type is stored as a plain int and becomes an enum member only in symbology(), so an unknown
 * number can sit in the record.
 */
#include "pages/edit/provider/ribbon/code/edit_barcode_ribbon_view_model.h"

#include "common/log/llog.h"

void EditBarcodeRibbonViewModel::updateContent(const QString& content)
{
    change([&](BarcodeRibbonModel& m) { m.content = content; });
}

void EditBarcodeRibbonViewModel::updateType(int encondingType)
{
    change([&](BarcodeRibbonModel& m) { m.encondingType = encondingType; });
}

void EditBarcodeRibbonViewModel::updateFontSize(double fontSize)
{
    change([&](BarcodeRibbonModel& m) { m.fontSize = fontSize; });
}

void EditBarcodeRibbonViewModel::updateStyle(int style)
{
    change([&](BarcodeRibbonModel& m) { m.style = style; });
}

void EditBarcodeRibbonViewModel::unBindExcel()
{
    // One change() clears all three fields, so hasBindExcel() never turns false while a file name
    // or coordinate is left behind.
    change([](BarcodeRibbonModel& m) {
        m.excelFileName.clear();
        m.excelColumnName.clear();
        m.excelColumCoordinate.clear();
    });
}

BarcodeEncodingType EditBarcodeRibbonViewModel::symbology()
{
    const auto member = RibbonEnum::fromValue<BarcodeEncodingType>(state().encondingType);
    if (member)
        return *member;
    // Only the returned value falls back; the record keeps its number, so each further call logs
    // again.
    llog().w(member.error().message + QStringLiteral("; drawn as ITF"));
    return BarcodeEncodingType::itf25;
}

EditBarcodeRibbonViewModelFamily& editBarcodeRibbonViewModelProvider()
{
    static EditBarcodeRibbonViewModelFamily family(
        [](const BarcodeRibbonModel& key) { return std::make_shared<EditBarcodeRibbonViewModel>(key); });
    return family;
}
