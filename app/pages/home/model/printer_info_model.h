/*
 * Holds one catalogue entry as plain values, with fields() as the single list of names and members
 * that the JSON writer walks. The member defaults match the fallbacks that read() uses for
 * numbers, so a number absent from the JSON looks the same as one in a new object.
 */
#pragma once
// One printer model of the catalogue: name, picture, papers, resolution, defaults of a new label
// and printable area. Fields the program does not interpret are carried unchanged.
#include "pages/home/model/printing_height_list.h"

#include <QList>
#include <QString>

#include <optional>

// A plain value type: members are public, and nothing here checks ranges or how one field relates
// to another.
struct PrinterInfoModel {
    // read() demands this one; the other texts are read without that demand.
    QString deviceName;
    QString deviceImg;
    QString paperCode;
    QString paperType;
    qint64 dpi = 0;
    // Kept as a double, unlike maxPicturePrintNum, so a fractional number in the JSON isn't cut.
    double maxPrintNum = 0;
    // Kept as a number, not a bool, here and in the similar fields below: a 2 from the catalogue
    // is written back as 2.
    qint64 isEncrypt = 0;
    qint64 isHalfInch = 0;
    // Nothing here makes sure that the minimum lies below the maximum.
    qint64 paperMinLength = 0;
    qint64 paperMaxLength = 0;
    qint64 defaultPaperType = 0;
    double defaultTemplateWidth = 0;
    double defaultTemplateHeight = 0;
    double defaultGap = 0;
    qint64 defaultRotation = 0;
    qint64 isCompression = 0;
    qint64 compressionType = 0;
    qint64 compressionParam = 0;
    qint64 densityModel = 0;
    qint64 command = 0;
    qint64 canEnergy = 0;
    qint64 energyShow = 0;
    qint64 canSet = 0;
    QString setting;
    qint64 canUpgrade = 0;
    // The version fields are texts; comparing them as strings would put "10" before "9".
    QString upgradeFirmwareVersion;
    QString compressionFirmwareVersion;
    QString settingFirmwareVersion;
    qint64 upgradeType = 0;
    QString indexShow;
    QString allModule;
    QString platform;
    // Carried as raw text and never parsed here; the parsed entries are in printingHeightList, and
    // changing one doesn't update the other.
    QString printingHeightJson;
    qint64 onlyOnePaper = 0;
    QString defaultPaperName;
    // The optionals start out holding 0, not empty. Test has_value() for presence, since a held 0
    // is a value like any other; toJson() writes null only after a reset.
    std::optional<qint64> printingNonPaperNotify = 0;
    std::optional<qint64> templateTypeShowMode = 0;
    std::optional<qint64> sort = 0;
    std::optional<qint64> color = 0;
    std::optional<qint64> maxPicturePrintNum = 0;
    std::optional<double> printPictureWidth = 0.0;
    std::optional<double> printPictureHeight = 0.0;
    qint64 isGrayscalePrinting = 0;
    QString grayscalePrintingVersion;
    qint64 lowBatteryThreshold = 0;
    // Unit and value travel as two separate fields, and no conversion happens here, so code that
    // changes one must look after the other.
    QString effectivePrintingHeightUnit;
    double effectivePrintingHeightValue = 0;
    double maxWidth = 0;
    // Empty both when the key is absent and when its array has no items; the two cases can't be
    // told apart after reading.
    QList<PrintingHeightList> printingHeightList;

    // All 49 keys in their fixed order; a none optional as null.
    Json toJson() const;
    // Use this for a lone model: failures raised while reading come back in the result.
    static ModelResult<PrinterInfoModel> fromJson(const Json& json);
    // Call it only inside JsonText::catching, as fromJson() and the reply reader do, because it
    // has no way of its own to return an error.
    static PrinterInfoModel read(const Json& json);

    // The unused parameter makes this a template, so its body is instantiated only where it is
    // called; callers still write fields() with no argument.
    template <int = 0>
    auto fields() const
    {
        // Each name is the JSON key on writing and must match the key in read(), or a written
        // model won't read back the same. A member of a new type also needs a jsonOf overload.
        return std::tuple{NamedField{"deviceName", deviceName}, NamedField{"deviceImg", deviceImg}, NamedField{"paperCode", paperCode},
                          NamedField{"paperType", paperType}, NamedField{"dpi", dpi}, NamedField{"maxPrintNum", maxPrintNum},
                          NamedField{"isEncrypt", isEncrypt}, NamedField{"isHalfInch", isHalfInch}, NamedField{"paperMinLength", paperMinLength},
                          NamedField{"paperMaxLength", paperMaxLength}, NamedField{"defaultPaperType", defaultPaperType}, NamedField{"defaultTemplateWidth", defaultTemplateWidth},
                          NamedField{"defaultTemplateHeight", defaultTemplateHeight}, NamedField{"defaultGap", defaultGap}, NamedField{"defaultRotation", defaultRotation},
                          NamedField{"isCompression", isCompression}, NamedField{"compressionType", compressionType}, NamedField{"compressionParam", compressionParam},
                          NamedField{"densityModel", densityModel}, NamedField{"command", command}, NamedField{"canEnergy", canEnergy},
                          NamedField{"energyShow", energyShow}, NamedField{"canSet", canSet}, NamedField{"setting", setting},
                          NamedField{"canUpgrade", canUpgrade}, NamedField{"upgradeFirmwareVersion", upgradeFirmwareVersion}, NamedField{"compressionFirmwareVersion", compressionFirmwareVersion},
                          NamedField{"settingFirmwareVersion", settingFirmwareVersion}, NamedField{"upgradeType", upgradeType}, NamedField{"indexShow", indexShow},
                          NamedField{"allModule", allModule}, NamedField{"platform", platform}, NamedField{"printingHeightJson", printingHeightJson},
                          NamedField{"onlyOnePaper", onlyOnePaper}, NamedField{"defaultPaperName", defaultPaperName}, NamedField{"printingNonPaperNotify", printingNonPaperNotify},
                          NamedField{"templateTypeShowMode", templateTypeShowMode}, NamedField{"sort", sort}, NamedField{"color", color},
                          NamedField{"maxPicturePrintNum", maxPicturePrintNum}, NamedField{"printPictureWidth", printPictureWidth}, NamedField{"printPictureHeight", printPictureHeight},
                          NamedField{"isGrayscalePrinting", isGrayscalePrinting}, NamedField{"grayscalePrintingVersion", grayscalePrintingVersion}, NamedField{"lowBatteryThreshold", lowBatteryThreshold},
                          NamedField{"effectivePrintingHeightUnit", effectivePrintingHeightUnit}, NamedField{"effectivePrintingHeightValue", effectivePrintingHeightValue}, NamedField{"maxWidth", maxWidth},
                          NamedField{"printingHeightList", printingHeightList}};
    }
    QV_RECORD_MEMBERS(PrinterInfoModel)
};
