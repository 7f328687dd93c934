/*
 * Gives the element kinds one common set of operations by visiting the variant and forwarding to
 * the record it holds. Most functions use a generic lambda, so each record type must offer toJson,
 * toString, ribbonUUID and a hash. Only the mapping to RibbonType lists the kinds one by one. An
 * attachment takes the same route when it holds a record and falls back to encoded JSON text
 * otherwise.
 */
#include "pages/edit/models/ribbon/ribbon_model.h"

namespace {

// Joins several lambdas into one callable: the using declaration puts their call operators into a
// single overload set, and the guide below deduces F from the lambdas given.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace

// There is no catch-all case, so a kind added to the variant without a line here fails to compile.
RibbonType ribbonTypeOf(const RibbonModel& model)
{
    return std::visit(Overloaded{
                          [](const TextRibbonModel&) { return RibbonType::text; },
                          [](const BarcodeRibbonModel&) { return RibbonType::barcode; },
                          [](const QrRibbonModel&) { return RibbonType::qrcode; },
                          [](const FrameRibbonModel&) { return RibbonType::frame; },
                          [](const TimeRibbonModel&) { return RibbonType::time; },
                          [](const ResourceRibbonModel&) { return RibbonType::resource; },
                          [](const ImageRibbonModel&) { return RibbonType::image; },
                          [](const TableRibbonModel&) { return RibbonType::table; },
                          [](const ShapeRibbonModel&) { return RibbonType::shape; },
                          [](const LineRibbonModel&) { return RibbonType::line; },
                          [](const SerialRibbonModel&) { return RibbonType::serial; },
                          [](const ExcelRibbonModel&) { return RibbonType::excel; },
                      },
                      model);
}

QString ribbonModelToJsonText(const RibbonModel& model)
{
    return std::visit([](const auto& record) { return JsonText::encode(record.toJson()); }, model);
}

QString ribbonModelText(const RibbonModel& model)
{
    return std::visit([](const auto& record) { return record.toString(); }, model);
}

QString ribbonUUIDOf(const RibbonModel& model)
{
    return std::visit([](const auto& record) { return record.ribbonUUID; }, model);
}

// Changes the by-value parameter and returns it, so the caller's model keeps its old id unless it
// is assigned the result.
RibbonModel withRibbonUUID(RibbonModel model, const QString& ribbonUUID)
{
    std::visit([&ribbonUUID](auto& record) { record.ribbonUUID = ribbonUUID; }, model);
    return model;
}

size_t qHash(const RibbonModel& model, size_t seed)
{
    // The variant index enters the hash so that records of different kinds with equal field hashes
    // tend to differ.
    return RecordSupport::combine(seed ^ model.index(), std::visit([](const auto& record) { return qHash(record, 0); }, model));
}

QString RibbonAttachment::toString() const
{
    if (const auto* record = std::get_if<RibbonModel>(&value))
        return ribbonModelText(*record);
    return JsonText::encode(std::get<Json>(value));
}

size_t qHash(const RibbonAttachment& attachment, size_t seed)
{
    if (const auto* record = std::get_if<RibbonModel>(&attachment.value))
        return qHash(*record, seed);
    // Json is hashed by its encoded text, so values that compare equal need to encode to the same
    // text.
    return qHash(JsonText::encode(std::get<Json>(attachment.value)), seed);
}
