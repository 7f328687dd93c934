// The text and text style of the selected cells of EditTableRibbonViewModel: one selected cell
// (or its area), every selected cell, or every cell when none is selected.
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"

#include "common/log/llog.h"

// Finds the cells the selection stands for and changes their text, style and antiWhite flag in the
// working grid, then writes the grid back with updateStateDataArray. With one cell selected, text
// and style go to the area's master when that cell holds one. With none or several selected, style
// changes go to the grid cells and are copied to the masters they hold. updateContent can leave
// out the write-back, so that the text is in the grid alone until a later one.
EZITableCell EditTableRibbonViewModel::getSelectTextModel(bool needJoinModel)
{
    const QList<int> rc = getFirstSelectRowCol();
    EZITableCell cell = cellAt(rc[0], rc[1]);
    // A member that holds no master is returned as itself, as is the holder when needJoinModel is
    // false.
    if (cell && needJoinModel && cell->isMerged && cell->mergeMaster)
        return cell->mergeMaster;
    return cell;
}

void EditTableRibbonViewModel::updateContent(const QString& text, bool updateState)
{
    const EZITableCell target = getSelectTextModel();
    if (!target)
        return;
    target->text = text;
    if (updateState)
        updateStateDataArray();
}

QList<EZITableCell> EditTableRibbonViewModel::styleTargets(bool& gridCells)
{
    const QList<QList<int>> selected = selectedCells();
    QList<EZITableCell> targets;
    gridCells = selected.size() != 1;
    if (selected.size() == 1) {
        if (const EZITableCell one = getSelectTextModel())
            targets.append(one);
    } else if (selected.isEmpty()) {
        for (const auto& row : cellGrid)
            targets.append(row);
    } else {
        for (const auto& p : selected)
            targets.append(cellAt(p[0], p[1]));
    }
    return targets;
}

void EditTableRibbonViewModel::restyle(const std::function<void(TextStickerItem&)>& edit)
{
    bool gridCells = false;
    for (const EZITableCell& target : styleTargets(gridCells)) {
        edit(target->textStyle);
        // Over several cells an area takes its holder cell's style.
        if (gridCells && target->isMerged && target->mergeMaster)
            target->mergeMaster->textStyle = target->textStyle;
    }
    // One write-back after the loop covers all the targets.
    updateStateDataArray();
}

void EditTableRibbonViewModel::updateTableTextStytle(const TableTextStyleChange& change)
{
    std::optional<TextAlignmentType> alignment;
    if (change.textAlignment) {
        // A number that names no alignment leaves `alignment` empty, so the other fields of the
        // change still apply.
        const auto read = RibbonEnum::fromValue<TextAlignmentType>(*change.textAlignment);
        if (read.ok())
            alignment = read.value();
        else
            llog().w(QStringLiteral("Invalid value for TextAlignmentType: ") + QString::number(*change.textAlignment));
    }
    restyle([&change, alignment](TextStickerItem& style) {
        // Tests whether a value was given, not the value itself, so a given false turns bold off.
        if (change.isBold)
            style.bold = *change.isBold;
        if (change.isItalic)
            style.obliqueness = *change.isItalic;
        if (change.isStrikethrough)
            style.strikethrough = *change.isStrikethrough;
        if (change.isUnderLine)
            style.underline = *change.isUnderLine;
        if (change.lineSpacing)
            style.lineSpacing = *change.lineSpacing;
        if (change.wordSpacing)
            style.wordSpacing = *change.wordSpacing;
        if (alignment)
            style.alignment = *alignment;
    });
}

void EditTableRibbonViewModel::updateFont(const QString& name)
{
    restyle([&name](TextStickerItem& style) { style.fontName = name; });
}

void EditTableRibbonViewModel::updateFontSize(double size)
{
    restyle([size](TextStickerItem& style) { style.fontSize = size; });
}

void EditTableRibbonViewModel::updateAntiWhite(bool on)
{
    const QList<QList<int>> selected = selectedCells();
    QList<EZITableCell> targets;
    if (selected.size() == 1) {
        // Asks for the grid cell itself, as the master and the members are reached from it below.
        if (const EZITableCell one = getSelectTextModel(false))
            targets.append(one);
    } else {
        bool gridCells = true;
        targets = styleTargets(gridCells);
    }
    for (const EZITableCell& target : targets) {
        target->antiWhite = on;
        target->textStyle.antiWhite = on;
        if (!target->isMerged || !target->mergeMaster)
            continue;
        EZITableModel& master = *target->mergeMaster;
        master.antiWhite = on;
        master.textStyle = target->textStyle;
        // Every living member gets the flag; their text styles, apart from the holder's, stay as
        // they are.
        for (const auto& weak : master.mergedCells) {
            if (const auto member = weak.lock())
                member->antiWhite = on;
        }
    }
    updateStateDataArray();
}
