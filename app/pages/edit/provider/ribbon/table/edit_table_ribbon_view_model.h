#pragma once
// The state holder of one table element: its record as state beside the mutable working grid of
// canvas cells that every table edit changes first and writes back into the record explicitly.
#include "pages/edit/models/ribbon/table/table_tool.h"
#include "pages/edit/provider/ribbon/ribbon_record_view_model.h"
#include "pages/edit/provider/ribbon_tag.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

struct EditTableRibbonKey {
    TableRibbonModel model; // the record when the element view was made
    QString localUUID;      // the label's
    QString ribbonUUID;     // the element view's

    bool operator==(const EditTableRibbonKey&) const = default;
};

struct EditTableRibbonKeyHash {
    size_t operator()(const EditTableRibbonKey& key) const
    {
        return qHash(key.model) ^ (qHash(key.localUUID) * 31) ^ (qHash(key.ribbonUUID) * 131);
    }
};

// The named values of a style change; a missing one leaves its field as it is.
struct TableTextStyleChange {
    std::optional<bool> isBold;
    std::optional<bool> isItalic;
    std::optional<bool> isStrikethrough;
    std::optional<bool> isUnderLine;
    std::optional<double> lineSpacing;
    std::optional<double> wordSpacing;
    std::optional<int> textAlignment;
};

class EditTableRibbonViewModel : public RibbonRecordViewModel<TableRibbonModel> {
public:
    // The most rows and columns adding reaches.
    static constexpr int kMaxLines = 20;
    // The narrowest a column or row may be given in millimetres.
    static constexpr double kMinCellMM = 1;

    explicit EditTableRibbonViewModel(EditTableRibbonKey key);
    ~EditTableRibbonViewModel() override;

    // A record from outside (undo, redo, another editor) replaces the grid as well, so that the
    // element's JSON, which comes from the grid, follows it.
    void updateModel(const RibbonModel& model) override;
    // With parserToWidgetDataArray the grid is rebuilt from the record first.
    void updateModel(const TableRibbonModel& model, bool parserToWidgetDataArray = false);
    // The record with the working grid's cells; the state stays as it is.
    QString jsonModel(const EditRibbonLocationModel& frame) override;

    // Writes the grid back into the state and hands the new state to the element's summary.
    void updateStateDataArray();
    // Selects (or in multi-selection toggles) the cell under `position`, in the table's own dots
    // as the frame shows it at `rotation`. A position outside every cell changes nothing.
    void updateSelect(const QPointF& position, double rotation);
    // On: the selection stays; off: it is emptied.
    void mulitSelect(bool on);

    // Conversions.
    QList<int> getFirstSelectRowCol();
    QList<QList<QRectF>> getTableCellSize() const { return TableTool::getTableCellSize(cellGrid); }
    QRectF getTableSize(double rotation) const { return TableTool::getTableSize(cellGrid, rotation); }
    // Sets every merge master's size from the rectangles of its first and last member.
    void layoutMergeMasters();
    // The selected cells that name a cell of the grid, in selection order.
    QList<QList<int>> selectedCells();

    // Rows and columns (refused at kMaxLines or on an empty grid), merging and splitting.
    bool insertRowAtLast();
    bool insertColumnAtLast();
    void deleteLastRow();
    void deleteLastColumn();
    void mergeCell();
    void splitCell();

    // Cell text and style of the selected cells (all cells when none is selected).
    EZITableCell getSelectTextModel(bool needJoinModel = true);
    void updateContent(const QString& text, bool updateState = true);
    // An alignment value that names no alignment is logged and left out.
    void updateTableTextStytle(const TableTextStyleChange& change);
    void updateFont(const QString& name);
    void updateFontSize(double size);
    void updateAntiWhite(bool on);

    // Sizes (canvas dots, unturned).
    void updateCurrentAndLast(double width, double height, double rotation);
    void computeNewSize(double width, double height, double rotation);
    // (frame width, frame height) the resize handles may shrink the table to.
    QSizeF minimumFrameSize(double rotation);
    // Millimetres; below 0.4 gives 0.4.
    void updataBoardWidth(double value);
    // mode 0: step up, 1: step down, 2: typed. A width or height at or below 0 is refused.
    void changeSelectCellWH2(int mode, std::optional<double> width, std::optional<double> height);

    const QString localUUID;
    const QString ribbonUUID;
    int rowCount = 3;
    int columnCount = 2;
    EZITableGrid cellGrid;
    double currentWidth = 0;
    double currentHeight = 0;
    double lastWidth = 0;
    double lastHeight = 0;
    QList<RibbonTag> lastSelectedTags;
    int tapRow = 0;
    int tapColumn = 0;

protected:
    TableRibbonModel build() override;

private:
    void rebuildGrid(const TableRibbonModel& model);
    void selectionChanged(const QList<RibbonTag>& tags);
    QList<QList<TableDetailRibbonModel>> gridDataArray() const;
    void setSelectList(const QList<QList<int>>& list);
    EZITableCell cellAt(int row, int column) const;
    // The cells a style change goes to, and whether they are grid cells (not one area's master).
    QList<EZITableCell> styleTargets(bool& gridCells);
    void restyle(const std::function<void(TextStickerItem&)>& edit);
    // Drops removed cells from every area; an area left with fewer than two members dissolves.
    void handleJoinCell(const QList<EZITableCell>& removed);

    EditTableRibbonKey m_tableKey;
    state::Subscription m_selectionWatch;
};

// A stored table as the editor can work on it: rows filled to the longest, cell sizes at or
// below 0 (or not numbers) read as kMinCellMM, alignments that name none read as left, a line
// width that is not a positive number reads as 0.4.
TableRibbonModel repairedTable(TableRibbonModel model);

using EditTableRibbonViewModelFamily = state::Family<EditTableRibbonKey, EditTableRibbonViewModel, EditTableRibbonKeyHash>;
// "editTableRibbonViewModelProvider": a holder goes when nobody watches it.
EditTableRibbonViewModelFamily& editTableRibbonViewModelProvider();
