/*
 * Condenses an element's full record into the short summary its view watches. The summary starts
 * with the kind from the key alone; a later record is matched by its variant alternative, and the
 * fields of that kind are laid over the current state before it is stored. The minimum drag sizes
 * lie beside the state, so setting them does not pass through setState.
 */
#include "pages/edit/provider/ribbon/ribbon_combined_watch.h"

namespace {

// Shared by the three record kinds that carry angle, direction and word spacing; `summary` is a
// copy, so nothing is stored until the caller passes the result to setState.
template <class TextLike>
CombinedModel withText(CombinedModel summary, RibbonType type, const TextLike& model)
{
    summary.ribbonType = type;
    summary.text_angel = model.angel;
    summary.text_textDir = model.textDir;
    summary.text_wordSpacing = model.wordSpacing;
    return summary;
}

} // namespace

CombinedModel RibbonCombinedWatch::build()
{
    CombinedModel first;
    first.ribbonType = RibbonEnum::ribbonTypeFromValue(m_key.type);
    return first;
}

void RibbonCombinedWatch::updateRibbonModel(const RibbonModel& model)
{
    // Starting from the current summary keeps doubleInput, which no element record supplies here.
    CombinedModel summary = state();
    if (const auto* text = std::get_if<TextRibbonModel>(&model)) {
        summary = withText(summary, RibbonType::text, *text);
    } else if (const auto* time = std::get_if<TimeRibbonModel>(&model)) {
        summary = withText(summary, RibbonType::time, *time);
    } else if (const auto* serial = std::get_if<SerialRibbonModel>(&model)) {
        summary = withText(summary, RibbonType::serial, *serial);
    } else if (const auto* qr = std::get_if<QrRibbonModel>(&model)) {
        summary.ribbonType = RibbonType::qrcode;
        summary.qr_type = qr->encodingType;
    } else if (const auto* shape = std::get_if<ShapeRibbonModel>(&model)) {
        summary.ribbonType = RibbonType::shape;
        summary.shape_type = shape->shape;
    } else if (std::holds_alternative<ImageRibbonModel>(model) || std::holds_alternative<FrameRibbonModel>(model)
               || std::holds_alternative<ResourceRibbonModel>(model) || std::holds_alternative<TableRibbonModel>(model)) {
        summary.ribbonType = ribbonTypeOf(model);
    } else {
        return;
    }
    setState(summary);
}

void RibbonCombinedWatch::updateDoubleInput(bool doubleInput)
{
    if (state().doubleInput == doubleInput)
        return;
    CombinedModel summary = state();
    summary.doubleInput = doubleInput;
    setState(summary);
}

void RibbonCombinedWatch::updateMinDrag(std::optional<double> minHeight, std::optional<double> minWidth)
{
    m_minDragHeight = minHeight;
    m_minDragWidth = minWidth;
}

RibbonCombinedWatchFamily& ribbonCombinedWatchProvider()
{
    // Built on the first call; later calls return the same family.
    static RibbonCombinedWatchFamily family(
        [](const RibbonCombinedKey& key) { return std::make_shared<RibbonCombinedWatch>(key); });
    return family;
}
