/*
 * Converts table cells between their stored record and the mutable cell the canvas works on.
 * toTableModel copies text and style into a new canvas cell but leaves position, size and merge
 * links to its caller, while transformToRibbonModel goes the other way and turns dots back into
 * millimetres. The size conversion relies on the last-row and last-column flags and the line width
 * being set first.
 */
#include "pages/edit/models/ribbon/table/ezi_table_model.h"

#include "pages/edit/models/base/edit_ribbon_location_model.h"

namespace {

// The stored form of a text style (step 1 of the conversion back).
TableDetailRibbonModel styledCell(const QString& content, const TextStickerItem& style)
{
    TableDetailRibbonModel cell;
    cell.content = content;
    cell.textAlignment = RibbonEnum::value(style.alignment);
    cell.isBold = style.bold;
    cell.isUnderline = style.underline;
    cell.font = style.fontName;
    cell.fontSize = style.fontSize;
    cell.isStrikethrough = style.strikethrough;
    cell.wordSpacing = style.wordSpacing;
    cell.lineSpacing = style.lineSpacing;
    cell.isObliqueness = style.obliqueness;
    return cell;
}

} // namespace

double EZITableModel::getWidthMM() const
{
    return (width - (isLastColumn ? 2 * lineWidth : lineWidth)) / kCanvasDotsPerMM;
}

double EZITableModel::getHeightMM() const
{
    return (height - (isLastRow ? 2 * lineWidth : lineWidth)) / kCanvasDotsPerMM;
}

TableDetailRibbonModel EZITableModel::transformToRibbonModel(const EZITableGrid& grid) const
{
    TableDetailRibbonModel plain = styledCell(text, textStyle);
    plain.contentW = getWidthMM();
    plain.contentH = getHeightMM();
    plain.antiWhite = antiWhite;
    // Group members are flagged as merged too but hold no master, so both conditions are needed to
    // find the anchor.
    if (!isMerged || !mergeMaster)
        return plain;

    const EZITableModel& master = *mergeMaster;
    TableDetailRibbonModel group = styledCell(master.text, master.textStyle);
    group.antiWhite = master.textStyle.antiWhite;
    // The group's inversion replaces the anchor's own, so both stored parts agree.
    plain.antiWhite = master.textStyle.antiWhite;
    plain.mergeText = group;
    if (master.mergedCells.isEmpty())
        return plain;
    // Scanning the grid instead of the member list writes positions in row-major order, each cell
    // at most once, and leaves out members no longer in the grid.
    for (qsizetype r = 0; r < grid.size(); ++r) {
        for (qsizetype c = 0; c < grid[r].size(); ++c) {
            for (const auto& member : master.mergedCells) {
                if (member.lock() == grid[r][c]) {
                    plain.joinModelPosition.append({int(r), int(c)});
                    break;
                }
            }
        }
    }
    return plain;
}

namespace TableDetailRibbonModelExtension {

ModelResult<EZITableCell> toTableModel(const TableDetailRibbonModel& cell)
{
    // The stored number is checked before a cell is built, so an undefined alignment yields an
    // error and no cell.
    const auto alignment = RibbonEnum::fromValue<TextAlignmentType>(cell.textAlignment);
    if (!alignment)
        return alignment.error();
    auto canvasCell = std::make_shared<EZITableModel>();
    canvasCell->text = cell.content;
    TextStickerItem& style = canvasCell->textStyle;
    style.fontSize = cell.fontSize;
    style.fontName = cell.font;
    style.wordSpacing = cell.wordSpacing;
    style.lineSpacing = cell.lineSpacing;
    style.bold = cell.isBold;
    style.obliqueness = cell.isObliqueness;
    style.underline = cell.isUnderline;
    style.strikethrough = cell.isStrikethrough;
    style.alignment = *alignment;
    style.antiWhite = cell.antiWhite;
    canvasCell->antiWhite = cell.antiWhite;
    return canvasCell;
}

} // namespace TableDetailRibbonModelExtension
