/*
 * Carries PrinterInfoModel between memory and its stored body under the unbroken index range 44 to
 * 92. Reading decodes the body into RecordFields and copies it out member by member; writing sends
 * the same indices in ascending order through RecordBodyWriter. The device name is required, while
 * the other fields fall back to zero, empty text or an empty list. The height table is the one
 * nested part: heights packs it as a list of records, and recordList unpacks it.
 */
#include "manager/database/adapter/printer_info_model_adapter.h"

#include "manager/database/adapter/record_fields.h"

using hive::RecordBodyWriter;
using hive::RecordFields;

namespace {

// The height table as a general list of records, each behind its own stored type id.
hive::HiveValue heights(const QList<PrintingHeightList>& list)
{
    hive::ValueList items;
    items.items.reserve(list.size());
    // List order is kept here and again by recordList, so the table comes back in the order it was
    // saved.
    for (const PrintingHeightList& item : list)
        items.items.push_back(hive::HiveValue::record(item));
    return hive::HiveValue(std::move(items));
}

} // namespace

PrinterInfoModel PrinterInfoModelAdapter::readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const
{
    // The nested height records are decoded in this call too, through the registry, before any
    // member is set.
    const RecordFields f = RecordFields::read(reader, registry, "PrinterInfoModel");
    PrinterInfoModel m;
    // Without index 44, or with null there, reading stops with "PrinterInfoModel: field 44 is
    // required".
    m.deviceName = f.requiredText(44);
    m.deviceImg = f.text(45);
    m.paperCode = f.text(46);
    m.paperType = f.text(47);
    m.dpi = f.integer(48, 0);
    // A real field also takes a stored integer, so 48 reads as 48.0. The integer fields in turn
    // accept a stored real and drop its fraction.
    m.maxWidth = f.real(49, 0);
    m.isEncrypt = f.integer(50, 0);
    m.isHalfInch = f.integer(51, 0);
    m.maxPrintNum = f.real(52, 0);
    m.paperMinLength = f.integer(53, 0);
    m.paperMaxLength = f.integer(54, 0);
    m.defaultPaperType = f.integer(55, 0);
    m.defaultTemplateWidth = f.real(56, 0);
    m.defaultTemplateHeight = f.real(57, 0);
    m.defaultGap = f.real(58, 0);
    m.defaultRotation = f.integer(59, 0);
    m.isCompression = f.integer(60, 0);
    m.compressionType = f.integer(61, 0);
    m.compressionParam = f.integer(62, 0);
    m.densityModel = f.integer(63, 0);
    m.command = f.integer(64, 0);
    m.canEnergy = f.integer(65, 0);
    m.energyShow = f.integer(66, 0);
    m.canSet = f.integer(67, 0);
    m.setting = f.text(68);
    m.canUpgrade = f.integer(69, 0);
    m.upgradeFirmwareVersion = f.text(70);
    m.compressionFirmwareVersion = f.text(71);
    m.settingFirmwareVersion = f.text(72);
    m.upgradeType = f.integer(73, 0);
    m.indexShow = f.text(74);
    m.allModule = f.text(75);
    m.platform = f.text(76);
    // This text and the height list at index 80 are stored independently; nothing here derives one
    // from the other.
    m.printingHeightJson = f.text(77);
    m.onlyOnePaper = f.integer(78, 0);
    m.defaultPaperName = f.text(79);
    // Absent or null gives an empty list. A single element of another kind fails the whole printer
    // record, not just that element.
    m.printingHeightList = f.recordList<PrintingHeightList>(80);
    m.printingNonPaperNotify = f.integer(81, 0);
    m.templateTypeShowMode = f.integer(82, 0);
    m.sort = f.integer(83, 0);
    m.color = f.integer(84, 0);
    m.maxPicturePrintNum = f.integer(85, 0);
    m.printPictureWidth = f.real(86, 0);
    m.printPictureHeight = f.real(87, 0);
    m.effectivePrintingHeightUnit = f.text(88);
    m.effectivePrintingHeightValue = f.real(89, 0);
    m.isGrayscalePrinting = f.integer(90, 0);
    m.grayscalePrintingVersion = f.text(91);
    m.lowBatteryThreshold = f.integer(92, 0);
    return m;
}

void PrinterInfoModelAdapter::writeRecord(hive::ByteWriter& writer, const PrinterInfoModel& m,
                                          const hive::TypeRegistry& registry) const
{
    // Indices 44 to 92 inclusive make 92 - 44 + 1 = 49 fields. A new field needs an unused index,
    // a higher count here and a matching line in readRecord.
    RecordBodyWriter w(writer, 49);
    w.text(44, m.deviceName);
    w.text(45, m.deviceImg);
    w.text(46, m.paperCode);
    w.text(47, m.paperType);
    w.integer(48, m.dpi);
    w.real(49, m.maxWidth);
    w.integer(50, m.isEncrypt);
    w.integer(51, m.isHalfInch);
    w.real(52, m.maxPrintNum);
    w.integer(53, m.paperMinLength);
    w.integer(54, m.paperMaxLength);
    w.integer(55, m.defaultPaperType);
    w.real(56, m.defaultTemplateWidth);
    w.real(57, m.defaultTemplateHeight);
    w.real(58, m.defaultGap);
    w.integer(59, m.defaultRotation);
    w.integer(60, m.isCompression);
    w.integer(61, m.compressionType);
    w.integer(62, m.compressionParam);
    w.integer(63, m.densityModel);
    w.integer(64, m.command);
    w.integer(65, m.canEnergy);
    w.integer(66, m.energyShow);
    w.integer(67, m.canSet);
    w.text(68, m.setting);
    w.integer(69, m.canUpgrade);
    w.text(70, m.upgradeFirmwareVersion);
    w.text(71, m.compressionFirmwareVersion);
    w.text(72, m.settingFirmwareVersion);
    w.integer(73, m.upgradeType);
    w.text(74, m.indexShow);
    w.text(75, m.allModule);
    w.text(76, m.platform);
    w.text(77, m.printingHeightJson);
    w.integer(78, m.onlyOnePaper);
    w.text(79, m.defaultPaperName);
    // The registry is passed on because the elements are records themselves, unlike the flat
    // fields around them. An empty table is still written, as an empty list, so the count of 49
    // holds.
    w.value(80, heights(m.printingHeightList), registry);
    w.integer(81, m.printingNonPaperNotify);
    w.integer(82, m.templateTypeShowMode);
    w.integer(83, m.sort);
    w.integer(84, m.color);
    w.integer(85, m.maxPicturePrintNum);
    w.real(86, m.printPictureWidth);
    w.real(87, m.printPictureHeight);
    w.text(88, m.effectivePrintingHeightUnit);
    w.real(89, m.effectivePrintingHeightValue);
    w.integer(90, m.isGrayscalePrinting);
    w.text(91, m.grayscalePrintingVersion);
    w.integer(92, m.lowBatteryThreshold);
}
