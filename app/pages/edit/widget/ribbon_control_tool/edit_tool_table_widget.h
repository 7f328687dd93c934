#pragma once
// The property panel of one selected table element: the text of a selected cell, rows and
// columns, column width and row height, cell multi-selection, merging and splitting, the line
// width and the text style of the selected cells. Structural edits resize the frame to the cells.
#include "shared/state/subscription.h"

#include <QScrollArea>

#include <memory>

class AppButton;
class EditAllRibbon;
class EditRibbonBaseWidget;
class EditTableRibbonViewModel;
class EditTableRibbonWidget;
class InputNumFrame;
class SegmentSwitch;
class StyleBtn;
class SwitchButton;
class TextController;
class TextInputBox;
class QVBoxLayout;

class EditToolTableWidget : public QScrollArea {
    Q_OBJECT
public:
    EditToolTableWidget(std::shared_ptr<EditTableRibbonWidget> view, std::shared_ptr<EditAllRibbon> list,
                        QWidget* parent = nullptr);
    ~EditToolTableWidget() override;

    // The cell text box; null unless exactly one cell is selected and no cell is edited in place.
    TextInputBox* cellTextBox() const { return m_cellText; }
    AppButton* mergeButton() const { return m_merge; }
    bool mergeMode() const { return m_mergeMode; }
    // The row and column buttons: add a column, delete the last column, add a row, delete the
    // last row; then the five style buttons.
    QList<StyleBtn*> lineButtons() const { return m_lineButtons; }
    QList<StyleBtn*> styleButtons() const { return m_styleButtons; }
    SwitchButton* multiSelectSwitch() const { return m_multi; }
    SegmentSwitch* alignmentSwitch() const { return m_align; }

    // What the controls do, as their events run them (mode 0: up, 1: down, 2: typed).
    void addColumn();
    void deleteColumn();
    void addRow();
    void deleteRow();
    void commitColumnWidth(int mode, double value);
    void commitRowHeight(int mode, double value);
    void commitLineWidth(double value);
    void commitFontSize(double value);
    void chooseFont(const QString& name);
    void toggleStyle(int index);
    void chooseAlignment(int value);
    void commitWordSpacing(double value);
    void commitLineSpacing(double value);
    void tapMerge();

private:
    EditTableRibbonViewModel& table() const;
    void structural();
    void styled();
    void refresh();
    void rebuildCellText(bool shown);
    void rebuildMergeButton(bool split, bool black);
    void rebuildFontPicker(const QString& font);
    void cellTyped(const QString& text);

    std::shared_ptr<EditTableRibbonWidget> m_view;
    std::shared_ptr<EditAllRibbon> m_list;
    QVBoxLayout* m_cellTextSlot = nullptr;
    TextInputBox* m_cellText = nullptr;
    QList<int> m_cellTextFor; // the cell the box was built for; empty: none
    bool m_typed = false;
    QList<StyleBtn*> m_lineButtons;
    QList<StyleBtn*> m_styleButtons;
    // The column width and row height the fields show for the first selected cell.
    QString m_shownWidth;
    QString m_shownHeight;
    TextController* m_widthText = nullptr;
    TextController* m_heightText = nullptr;
    TextController* m_lineText = nullptr;
    TextController* m_fontSizeText = nullptr;
    TextController* m_wordText = nullptr;
    TextController* m_lineSpacingText = nullptr;
    QList<InputNumFrame*> m_fields;
    SwitchButton* m_multi = nullptr;
    QVBoxLayout* m_mergeSlot = nullptr;
    AppButton* m_merge = nullptr;
    bool m_mergeMode = true;
    int m_mergeLook = -1;
    QVBoxLayout* m_fontSlot = nullptr;
    QWidget* m_fontPicker = nullptr;
    QString m_font;
    bool m_fontBuilt = false;
    SegmentSwitch* m_align = nullptr;
    bool m_shownStyle[5] = {};
    state::Subscription m_tableWatch;
    state::Subscription m_editingWatch;
};

// The table panel of `view`; an empty box when the view is not a table element's.
QWidget* editTableToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                             QWidget* parent = nullptr);
