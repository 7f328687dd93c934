#pragma once
// The canvas view of a table element: its frame takes the size of its cells, a frame changed by
// the handles scales the cells, a click on the selected table selects a cell, and a double click
// edits the text of the cell last hit.
#include "pages/edit/models/ribbon/table/ezi_table_model.h"
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include <optional>

class EditTableRibbonViewModel;

class EditTableRibbonWidget : public EditRibbonBaseWidget {
public:
    // Board units: the largest font the cell editor shows.
    static constexpr double kCellEditorMaxFont = 14;

    // The cell the in-place editor edits: the cell last hit, or its merged area.
    struct CellEdit {
        EZITableCell cell;  // whose text the editor holds
        QRectF rect;        // over the element's box as shown (turned), board units
        double fontSize = 0; // board units, at most kCellEditorMaxFont
    };

    explicit EditTableRibbonWidget(EditRibbonViewArgs args);

    EditTableRibbonViewModel* tableViewModel() const;

    void updateContent(const RibbonModel& model) override;
    void onTapSelf(const QPointF& point) override;
    void onPanEndBlock() override;

    // None when the table has no cell there.
    std::optional<CellEdit> cellEdit() const;
    // The editor's change (the grid only) and commit (written back into the record; true when
    // the text differs from what the record held).
    static void cellTextChanged(const CellEdit& edit, const QString& text);
    bool cellTextCommitted(const CellEdit& edit, const QString& text);

protected:
    void initRibbonPorvider() override;
    EditRibbonLocationModel initialFrame() const override;
    std::optional<QRectF> wrapperAnchor() const override { return std::nullopt; }

private:
    void frameChanged(const EditRibbonLocationModel& frame);

    state::Subscription m_sizeWatch;
};
