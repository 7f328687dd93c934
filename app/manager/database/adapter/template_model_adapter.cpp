/*
 * Moves TemplateModel between memory and 35 numbered fields. Reading is strict for the core of a
 * template, such as its device, name, size and cable settings, where a missing or null field
 * rejects the record; identifiers, local data and several later indices have fallbacks instead.
 * Each model read is passed through TemplateModelBounds before it is returned, whereas writing
 * stores the members as they stand.
 */
#include "manager/database/adapter/template_model_adapter.h"

#include "manager/database/adapter/record_fields.h"
#include "pages/edit/models/base/template_model_bounds.h"

using hive::RecordBodyWriter;
using hive::RecordFields;

TemplateModel TemplateModelAdapter::readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const
{
    const RecordFields f = RecordFields::read(reader, registry, "TemplateModel");
    TemplateModel m;
    m.id = f.integer(32, 0);
    m.device = f.requiredText(33);
    m.userId = f.integer(34, 0);
    m.name = f.requiredText(35);
    m.paperType = f.requiredInteger(36);
    m.paperCode = f.text(37);
    m.width = f.requiredReal(38);
    m.height = f.requiredReal(39);
    m.cableLength = f.requiredInteger(40);
    m.cableRotation = f.requiredInteger(41);
    m.isCable = f.requiredInteger(42);
    m.isLengthFixed = f.requiredInteger(43);
    m.preview = f.requiredText(44);
    m.ribbonData = f.requiredText(45);
    m.rotation = f.requiredInteger(46);
    m.createTime = f.requiredText(47);
    m.updateTime = f.requiredText(48);
    m.updateTimeStamp = f.requiredInteger(49);
    m.version = f.requiredInteger(50);
    m.hasBg = f.requiredInteger(51);
    // An absent list reads as empty and is not an error, although hasBg just above is required;
    // the two are not checked against each other.
    m.bg = f.textList(52);
    m.gap = f.requiredReal(53);
    m.localUUID = f.text(54);
    m.localDirectoryName = f.text(55);
    m.localStorageType = f.integer(56, 0);
    m.localTemplateID = f.integer(57, 0);
    m.isFixed = f.boolean(63, false);
    m.localShareID = f.text(64);
    m.localHistoryPrintNum = f.integer(66, 0);
    m.localHistoryPrintTimeMillis = f.integer(67, 0);
    m.isPreview = f.boolean(68, false);
    // Stays empty when the field is absent or null, so a missing device can be told apart from an
    // empty name.
    m.localHistoryPrintDevice = f.optionalText(69);
    m.bgColorImgStr = f.text(70);
    // Accepts a list of integers, of reals or of general values; reals lose their fraction, and a
    // non-number element fails the record.
    m.templateType = f.integerList(72);
    m.language = f.text(73);
    // Comes last so that the bounds apply to the fully filled model. A member added after this
    // step would escape them.
    return TemplateModelBounds::bounded(std::move(m));
}

void TemplateModelAdapter::writeRecord(hive::ByteWriter& writer, const TemplateModel& m, const hive::TypeRegistry&) const
{
    // Indices 32 to 57 give 26 fields, 63 and 64 make 28, 66 to 70 make 33, and 72 and 73 make 35.
    // The gaps are not written and must not be counted.
    RecordBodyWriter w(writer, 35);
    w.integer(32, m.id);
    w.text(33, m.device);
    w.integer(34, m.userId);
    w.text(35, m.name);
    w.integer(36, m.paperType);
    w.text(37, m.paperCode);
    w.real(38, m.width);
    w.real(39, m.height);
    w.integer(40, m.cableLength);
    w.integer(41, m.cableRotation);
    w.integer(42, m.isCable);
    w.integer(43, m.isLengthFixed);
    w.text(44, m.preview);
    w.text(45, m.ribbonData);
    w.integer(46, m.rotation);
    w.text(47, m.createTime);
    w.text(48, m.updateTime);
    w.integer(49, m.updateTimeStamp);
    w.integer(50, m.version);
    w.integer(51, m.hasBg);
    w.textList(52, m.bg);
    w.real(53, m.gap);
    w.text(54, m.localUUID);
    w.text(55, m.localDirectoryName);
    w.integer(56, m.localStorageType);
    w.integer(57, m.localTemplateID);
    w.boolean(63, m.isFixed);
    w.text(64, m.localShareID);
    w.integer(66, m.localHistoryPrintNum);
    w.integer(67, m.localHistoryPrintTimeMillis);
    w.boolean(68, m.isPreview);
    w.text(69, m.localHistoryPrintDevice);
    w.text(70, m.bgColorImgStr);
    w.integerList(72, m.templateType);
    w.text(73, m.language);
}
