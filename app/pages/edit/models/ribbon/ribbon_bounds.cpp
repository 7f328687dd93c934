/*
 * Forces the numbers of an element record into the ranges set in the header. bounded visits
 * whichever record the variant holds and passes it to boundFields, which finds out at compile time
 * which fields that type has. A table then also has its outline and each cell bounded, including
 * cells nested in other cells. Every number goes through within.
 */
#include "pages/edit/models/ribbon/ribbon_bounds.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace RibbonBounds {

namespace {

// Every real field a record of this kind has, by name; a NaN becomes the record's default.
template <class M>
void boundFields(M& m)
{
    // A fresh record supplies the fallbacks, so a NaN ends up as the same value a new element
    // starts with.
    const M defaults{};
    if constexpr (requires { m.x; m.y; m.rotation; }) {
        m.x = within(m.x, kPositionMm, defaults.x);
        m.y = within(m.y, kPositionMm, defaults.y);
        m.width = within(m.width, kSideMm, defaults.width);
        m.height = within(m.height, kSideMm, defaults.height);
        m.rotation = within(m.rotation, kRotation, defaults.rotation);
    }
    if constexpr (requires { m.fontSize; })
        m.fontSize = within(m.fontSize, kFontSizeMm, defaults.fontSize);
    // The code's own spacing is an integer carried unchanged.
    if constexpr (requires { requires std::is_same_v<decltype(m.wordSpacing), double>; })
        m.wordSpacing = within(m.wordSpacing, kWordSpacing, defaults.wordSpacing);
    if constexpr (requires { m.lineSpacing; })
        m.lineSpacing = within(m.lineSpacing, kLineSpacing, defaults.lineSpacing);
    if constexpr (requires { m.angel; })
        m.angel = within(m.angel, kArcAngle, defaults.angel);
    if constexpr (requires { m.lineThickness; m.lineGap; }) {
        m.lineThickness = within(m.lineThickness, kStrokeMm, defaults.lineThickness);
        m.lineGap = within(m.lineGap, kStrokeMm, defaults.lineGap);
    }
    if constexpr (requires { m.contentW; m.contentH; }) {
        m.contentW = within(m.contentW, kCellSideMm, defaults.contentW);
        m.contentH = within(m.contentH, kCellSideMm, defaults.contentH);
    }
}

// Works on its own copy and recurses through mergeText, so a cell held inside another is bounded
// too; an empty mergeText ends the recursion.
TableDetailRibbonModel boundedCell(TableDetailRibbonModel cell)
{
    boundFields(cell);
    if (cell.mergeText)
        cell.mergeText = boundedCell(*cell.mergeText);
    return cell;
}

void boundTable(TableRibbonModel& table)
{
    table.boardW = within(table.boardW, kStrokeMm, TableRibbonModel{}.boardW);
    // Looping by non-const reference detaches the implicitly shared lists, so other copies of the
    // table keep their cells.
    for (QList<TableDetailRibbonModel>& row : table.dataArray)
        for (TableDetailRibbonModel& cell : row)
            cell = boundedCell(std::move(cell));
}

} // namespace

double within(double value, Range range, double fallback)
{
    // Must come before the clamp: comparisons with NaN are false, so std::clamp would hand the NaN
    // back. Other values go to the nearer end: for kSideMm, 1e308 gives 20000 and -5 gives 0.
    if (std::isnan(value))
        return fallback;
    return std::clamp(value, range.min, range.max);
}

RibbonModel bounded(RibbonModel model)
{
    std::visit(
        [](auto& record) {
            boundFields(record);
            // decltype(record) is a reference, hence the decay before comparing types. boundFields
            // has handled the table's own fields by now, but not its cells.
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, TableRibbonModel>)
                boundTable(record);
        },
        model);
    return model;
}

} // namespace RibbonBounds
