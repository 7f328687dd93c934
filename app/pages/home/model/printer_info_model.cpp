/*
 * Converts a printer model to and from JSON. Writing walks the list from fields() and picks a
 * jsonOf overload by each value's type, while read() names each key by hand. A new field therefore
 * has to be added in the struct, in fields() and in read().
 */
#include "pages/home/model/printer_info_model.h"

namespace {

Json jsonOf(const QString& v) { return JsonText::utf8(v); }
// Fields must be exactly qint64 or double: a plain int would fit both overloads equally and not
// compile.
Json jsonOf(qint64 v) { return v; }
Json jsonOf(double v) { return v; }
// The overloads for the plain types must stay above this template, because its inner call finds
// those for built-in types only if they are declared earlier. An empty optional becomes null,
// while one holding 0 becomes 0.
template <class T>
Json jsonOf(const std::optional<T>& v)
{
    return v ? jsonOf(*v) : Json(nullptr);
}
Json jsonOf(const QList<PrintingHeightList>& list)
{
    Json array = Json::array();
    for (const PrintingHeightList& item : list)
        array.push_back(item.toJson());
    return array;
}

QList<PrintingHeightList> readHeights(const JsonReader& r, const char* key)
{
    QList<PrintingHeightList> list;
    // Without the key the list stays empty; a value that is present must be an array.
    if (const Json* value = r.find(key)) {
        for (const Json& item : r.requireArray(*value, key))
            list.append(PrintingHeightList::read(item));
    }
    return list;
}

} // namespace

Json PrinterInfoModel::toJson() const
{
    Json j = Json::object();
    // The fold makes one assignment for each entry of fields(), from first to last, so a field
    // left out there is silently not written.
    std::apply([&j](const auto&... field) { ((j[field.name] = jsonOf(field.value)), ...); }, fields());
    return j;
}

// Returns the bare model instead of a ModelResult, so that a list reader can call it for each item
// inside its own catching().
PrinterInfoModel PrinterInfoModel::read(const Json& json)
{
    const JsonReader r(json, "PrinterInfoModel");
    PrinterInfoModel m;
    // The only field read as required; the numbers below fall back to 0.
    m.deviceName = r.requiredText("deviceName");
    m.deviceImg = r.text("deviceImg");
    m.paperCode = r.text("paperCode");
    m.paperType = r.text("paperType");
    m.dpi = r.integer("dpi", 0);
    m.maxPrintNum = r.real("maxPrintNum", 0);
    m.isEncrypt = r.integer("isEncrypt", 0);
    m.isHalfInch = r.integer("isHalfInch", 0);
    m.paperMinLength = r.integer("paperMinLength", 0);
    m.paperMaxLength = r.integer("paperMaxLength", 0);
    m.defaultPaperType = r.integer("defaultPaperType", 0);
    m.defaultTemplateWidth = r.real("defaultTemplateWidth", 0);
    m.defaultTemplateHeight = r.real("defaultTemplateHeight", 0);
    m.defaultGap = r.real("defaultGap", 0);
    m.defaultRotation = r.integer("defaultRotation", 0);
    m.isCompression = r.integer("isCompression", 0);
    m.compressionType = r.integer("compressionType", 0);
    m.compressionParam = r.integer("compressionParam", 0);
    m.densityModel = r.integer("densityModel", 0);
    m.command = r.integer("command", 0);
    m.canEnergy = r.integer("canEnergy", 0);
    m.energyShow = r.integer("energyShow", 0);
    m.canSet = r.integer("canSet", 0);
    m.setting = r.text("setting");
    m.canUpgrade = r.integer("canUpgrade", 0);
    m.upgradeFirmwareVersion = r.text("upgradeFirmwareVersion");
    m.compressionFirmwareVersion = r.text("compressionFirmwareVersion");
    m.settingFirmwareVersion = r.text("settingFirmwareVersion");
    m.upgradeType = r.integer("upgradeType", 0);
    m.indexShow = r.text("indexShow");
    m.allModule = r.text("allModule");
    m.platform = r.text("platform");
    m.printingHeightJson = r.text("printingHeightJson");
    m.onlyOnePaper = r.integer("onlyOnePaper", 0);
    m.defaultPaperName = r.text("defaultPaperName");
    // Reading always puts a number into the optional fields, so an empty one comes only from code
    // that clears it.
    m.printingNonPaperNotify = r.integer("printingNonPaperNotify", 0);
    m.templateTypeShowMode = r.integer("templateTypeShowMode", 0);
    m.sort = r.integer("sort", 0);
    m.color = r.integer("color", 0);
    m.maxPicturePrintNum = r.integer("maxPicturePrintNum", 0);
    m.printPictureWidth = r.real("printPictureWidth", 0);
    m.printPictureHeight = r.real("printPictureHeight", 0);
    m.isGrayscalePrinting = r.integer("isGrayscalePrinting", 0);
    m.grayscalePrintingVersion = r.text("grayscalePrintingVersion");
    m.lowBatteryThreshold = r.integer("lowBatteryThreshold", 0);
    m.effectivePrintingHeightUnit = r.text("effectivePrintingHeightUnit");
    m.effectivePrintingHeightValue = r.real("effectivePrintingHeightValue", 0);
    m.maxWidth = r.real("maxWidth", 0);
    // Filled from its own key, independent of the printingHeightJson text read above.
    m.printingHeightList = readHeights(r, "printingHeightList");
    return m;
}

ModelResult<PrinterInfoModel> PrinterInfoModel::fromJson(const Json& json)
{
    // Wraps read() for callers that hold a single model and need the failure as a result.
    return JsonText::catching([&] { return read(json); });
}
