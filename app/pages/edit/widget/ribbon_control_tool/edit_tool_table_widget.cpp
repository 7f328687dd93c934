/*
 * Edits a table's structure and the text style of its cells from one panel. Handlers change the
 * table view model first and record afterwards: structural() updates the element's size and
 * records at once, styled() records with a delay. Changes of the model or of the in-place editing
 * state run refresh(), which writes the current selection back into the controls. Text typed for a
 * cell reaches the model immediately, while its step waits behind m_typed until the text box
 * finishes or is replaced, or the panel is destroyed.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_table_widget.h"

#include "common/color/app_colors.h"
#include "env/env.h"
#include "keyboard/keyboard_focus.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/table/table_update_new_size.h"
#include "pages/edit/widget/ribbon/edit_table_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/panel_edit.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "pages/edit/widget/ribbon_control_tool/style_btn.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"
#include "pub/font_select_list_widget.h"
#include "widget/app_button.h"
#include "widget/fill_available_width.h"
#include "widget/input/text_input_box.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/qty/input_num_widget.h"
#include "widget/views/label_widget.h"
#include "widget/views/switch_button.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Keeps one digit in fixed notation: 12.34 gives "12.3" and 15 gives "15.0". The width and height
// commits compare such strings, so both sides must be formatted here.
QString oneDecimal(double value)
{
    return QString::number(std::round(value * 10) / 10, 'f', 1);
}

QString iconPath(const char* name)
{
    const QString folder = kIsQuorventa ? QStringLiteral("assets/icons/") : QStringLiteral("assets/druma/icons/");
    return folder + QLatin1String(name) + QStringLiteral("@2x.png");
}

// A number field whose commits report the event's mode: 0 the up button, 1 the down button,
// 2 Enter or a click outside. Typing alone reports nothing; values arrive clamped.
InputNumFrame* numberInput(TextController* controller, double value, double min, double max, bool decimals,
                           std::function<void(int, double)> commit, QWidget* parent)
{
    // An empty optional is dropped, so a field without a value commits nothing.
    auto typed = [commit](std::optional<QtyValue> v) {
        if (v)
            commit(2, v->toDouble());
    };
    InputNumArgs args;
    args.canDecimal = true;
    args.textFileCheckDecimalPlaces = decimals;
    args.controller = controller;
    args.onQtyUpChanged = [commit](QtyValue v) { commit(0, v.toDouble()); };
    args.onQtyDownChanged = [commit](QtyValue v) { commit(1, v.toDouble()); };
    // The maximum goes before the minimum in this call, the reverse of numberInput's own
    // parameters.
    InputNumFrame* field = inputNumWiget(QtyValue(value), QtyValue(max), QtyValue(min), typed, {}, typed, uiRatio(360),
                                         QtyValue(0.1), args, parent);
    // The zero minimum lets the field shrink with a narrow panel, while the scaled 360 caps it in
    // a wide one.
    field->setMinimumWidth(0);
    field->setMaximumWidth(int(std::round(uiRatio(360))));
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return field;
}

// The focus test keeps a refresh from overwriting a number the user is still typing. The text test
// skips writes that would change nothing.
void setUnlessFocused(TextController* controller, InputNumFrame* field, const QString& text)
{
    if (!field->input()->field()->hasFocus() && controller->text() != text)
        controller->setText(text);
}

} // namespace

EditToolTableWidget::EditToolTableWidget(std::shared_ptr<EditTableRibbonWidget> view, std::shared_ptr<EditAllRibbon> list,
                                         QWidget* parent)
    : QScrollArea(parent)
    , m_view(std::move(view))
    , m_list(std::move(list))
{
    setUpToolPanel(this);

    auto* content = new QWidget;
    auto* column = toolColumn(content);
    column->addWidget(labelWidget(QStringLiteral("eidtor_ribbonTable"), {.bottomPadding = 0, .fontSize = uiRatio(18), .topPadding = 0}));
    column->addSpacing(int(std::round(uiRatio(16))));
    // An empty layout holds the place in the column for a widget that refresh() creates and
    // replaces later. The merge button and the font picker use slots of the same kind.
    m_cellTextSlot = new QVBoxLayout;
    m_cellTextSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_cellTextSlot);

    // Rows and columns.
    column->addWidget(labelWidget(QStringLiteral("editor_textSyle")));
    auto* lines = new QWidget(content);
    auto* lineRow = new QHBoxLayout(lines);
    lineRow->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* icon;
        void (EditToolTableWidget::*action)();
    } lineActions[] = {{"table_add_column", &EditToolTableWidget::addColumn},
                       {"table_del_column", &EditToolTableWidget::deleteColumn},
                       {"table_add_row", &EditToolTableWidget::addRow},
                       {"table_del_row", &EditToolTableWidget::deleteRow}};
    for (const auto& a : lineActions) {
        StyleBtn::Args args;
        args.icon = iconPath(a.icon);
        args.iconSize = uiRatio(35);
        // The member pointer is copied because the lambda outlives this loop and its local array.
        auto action = a.action;
        args.onTap = [this, action] { (this->*action)(); };
        auto* button = new StyleBtn(std::move(args), lines);
        if (!m_lineButtons.isEmpty())
            lineRow->addStretch(1);
        lineRow->addWidget(button);
        m_lineButtons.append(button);
    }
    column->addWidget(lines);

    // Column width and row height.
    m_widthText = new TextController(QString(), this);
    m_heightText = new TextController(QString(), this);
    column->addWidget(labelWidget(QStringLiteral("columnWidth")));
    // refresh() finds the fields by position: 0 width, 1 height, 2 line width, 3 font size, 4 word
    // spacing, 5 line spacing. A field inserted between them shifts the later indexes there.
    m_fields.append(numberInput(m_widthText, 15, 1, 200, true, [this](int mode, double v) { commitColumnWidth(mode, v); }, content));
    column->addWidget(m_fields.last());
    column->addWidget(labelWidget(QStringLiteral("rowHeight")));
    m_fields.append(numberInput(m_heightText, 5, 1, 200, true, [this](int mode, double v) { commitRowHeight(mode, v); }, content));
    column->addWidget(m_fields.last());

    // Cell multi-selection.
    column->addWidget(labelWidget(QStringLiteral("table_cell")));
    auto* multiRow = new QWidget(content);
    multiRow->setFixedHeight(int(std::round(kTopToolHeight() / 2)));
    auto* multiLayout = new QHBoxLayout(multiRow);
    multiLayout->setContentsMargins(0, 0, 0, 0);
    multiLayout->addWidget(labelWidget(QStringLiteral("mulit_select"), {.bottomPadding = 0, .topPadding = 0}, multiRow), 1);
    // Switching multi-selection goes straight to the table and records no step here.
    m_multi = switchButton([this](bool on) { table().mulitSelect(on); }, false, multiRow);
    multiLayout->addWidget(m_multi);
    column->addWidget(multiRow);

    // Merging and splitting.
    column->addWidget(labelWidget(QStringLiteral("merge")));
    m_mergeSlot = new QVBoxLayout;
    m_mergeSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_mergeSlot);

    // Line width.
    m_lineText = new TextController(QString(), this);
    column->addWidget(labelWidget(QStringLiteral("editor_lineWidth")));
    m_fields.append(numberInput(m_lineText, 0.4, 0.3, 3, true, [this](int, double v) { commitLineWidth(v); }, content));
    column->addWidget(m_fields.last());

    // Text of the cells.
    column->addWidget(labelWidget(QStringLiteral("eidtor_ribbonText")));
    m_fontSizeText = new TextController(QString(), this);
    column->addWidget(labelWidget(QStringLiteral("editor_textSize")));
    m_fields.append(numberInput(m_fontSizeText, 3, 2, 40, true, [this](int, double v) { commitFontSize(v); }, content));
    column->addWidget(m_fields.last());
    column->addWidget(labelWidget(QStringLiteral("editor_textFamily")));
    m_fontSlot = new QVBoxLayout;
    m_fontSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_fontSlot);

    column->addWidget(labelWidget(QStringLiteral("editor_textSyle")));
    auto* styles = new QWidget(content);
    auto* styleRow = new QHBoxLayout(styles);
    styleRow->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* icon;
    } styleIcons[] = {{"tool_text_bold"}, {"tool_text_italic"}, {"tool_text_underline"}, {"tool_text_line"},
                      {"tool_text_highlight"}};
    // The index is the link between the icon, the case in toggleStyle() and the flag in refresh().
    // All three must keep the order bold, italic, underline, strikethrough, highlight.
    for (int i = 0; i < 5; ++i) {
        StyleBtn::Args args;
        args.icon = QStringLiteral("assets/icons/%1@2x.png").arg(QLatin1String(styleIcons[i].icon));
        args.tint = true;
        args.onTap = [this, i] { toggleStyle(i); };
        auto* button = new StyleBtn(std::move(args), styles);
        if (i > 0)
            styleRow->addStretch(1);
        styleRow->addWidget(button);
        m_styleButtons.append(button);
    }
    column->addWidget(styles);
    column->addWidget(labelWidget(QStringLiteral("editor_textAlignment")));
    m_align = new SegmentSwitch({{0, QStringLiteral("assets/icons/tool_text_align_left@3x.png")},
                                 {1, QStringLiteral("assets/icons/tool_text_align_center@2x.png")},
                                 {2, QStringLiteral("assets/icons/tool_text_align_right@3x.png")}},
                                1, [this](int value) { chooseAlignment(value); }, content);
    column->addWidget(m_align);
    m_wordText = new TextController(QString(), this);
    column->addWidget(labelWidget(QStringLiteral("editor_wordSpacing")));
    m_fields.append(numberInput(m_wordText, 0, 0, 5, false, [this](int, double v) { commitWordSpacing(v); }, content));
    column->addWidget(m_fields.last());
    m_lineSpacingText = new TextController(QString(), this);
    column->addWidget(labelWidget(QStringLiteral("editor_lineSpacing")));
    m_fields.append(numberInput(m_lineSpacingText, 0, -5, 5, false, [this](int, double v) { commitLineSpacing(v); }, content));
    column->addWidget(m_fields.last());
    column->addStretch(1);

    setWidget(toolWidget(content, m_view->ribbonUUID));
    // The first refresh fills the empty fields and slots. It and both watches come last because
    // refresh() uses the controls built above without checking them.
    refresh();
    m_tableWatch = table().watch([this](const TableRibbonModel&) { refresh(); });
    m_editingWatch = m_view->doubleTapRibbonViewModelProvider->watch([this](const bool&) { refresh(); });
}

// Typing that has not been recorded yet gets its step here. The shared pointer keeps the list
// alive but not necessarily in use, hence the disposed() test.
EditToolTableWidget::~EditToolTableWidget()
{
    if (m_typed && !m_list->disposed())
        m_list->record();
}

EditTableRibbonViewModel& EditToolTableWidget::table() const
{
    return *m_view->tableViewModel();
}

// The size is updated before record(), so the step is taken with the element's new size in place.
void EditToolTableWidget::structural()
{
    tableUpdateNewSize(*m_view->localtionViewModel(), table());
    m_list->record();
}

void EditToolTableWidget::styled()
{
    m_list->record(std::nullopt, PanelEdit::kRecordDelayMs);
}

void EditToolTableWidget::refresh()
{
    EditTableRibbonViewModel& t = table();
    const TableRibbonModel model = t.lastState();
    const QList<QList<int>> selected = t.selectedCells();
    const bool editing = m_view->doubleTapRibbonViewModelProvider->state();
    const QList<int> first = t.getFirstSelectRowCol();
    // QList::value() yields a null cell for an index outside the grid. A non-null cell therefore
    // proves that the row and column are not negative, and the bounds tests below check only the
    // upper end.
    const EZITableCell cell = t.cellGrid.isEmpty() ? nullptr : t.cellGrid.value(first[0]).value(first[1]);
    const bool merged = cell && cell->isMerged && cell->mergeMaster;

    // The text box appears for exactly one selected cell, and not while the table is being edited
    // in place. One merged cell offers splitting; two or more selected cells make the merge button
    // black.
    rebuildCellText(selected.size() == 1 && !editing);
    rebuildMergeButton(selected.size() == 1 && cell && cell->isMerged, selected.size() >= 2);
    m_multi->setValue(model.mutliSelect);

    if (cell) {
        // Runs before the merge master's width and height are read below.
        t.layoutMergeMasters();
        const TableDetailRibbonModel* stored = first[0] < model.dataArray.size() && first[1] < model.dataArray[first[0]].size()
                                                   ? &model.dataArray[first[0]][first[1]]
                                                   : nullptr;
        // A merged cell reports the size of its whole block through the master. Otherwise the
        // stored model size is used, and the grid cell's own size serves when the model has no
        // entry at that position.
        const double w = merged ? cell->mergeMaster->getWidthMM() : stored ? stored->contentW : cell->getWidthMM();
        const double h = merged ? cell->mergeMaster->getHeightMM() : stored ? stored->contentH : cell->getHeightMM();
        // Updated even when the field has focus and keeps its text, so a commit is compared with
        // the table's size and not with what was typed.
        m_shownWidth = oneDecimal(w);
        m_shownHeight = oneDecimal(h);
        setUnlessFocused(m_widthText, m_fields[0], m_shownWidth);
        setUnlessFocused(m_heightText, m_fields[1], m_shownHeight);
    }
    setUnlessFocused(m_lineText, m_fields[2], oneDecimal(model.boardW));

    // With no cell to take a style from, the text controls below keep what they last showed.
    const EZITableCell shown = t.getSelectTextModel();
    if (!shown)
        return;
    const TextStickerItem& style = shown->textStyle;
    setUnlessFocused(m_fontSizeText, m_fields[3], oneDecimal(style.fontSize));
    rebuildFontPicker(style.fontName);
    const bool flags[] = {style.bold, style.obliqueness, style.underline, style.strikethrough, style.antiWhite};
    for (int i = 0; i < 5; ++i) {
        m_shownStyle[i] = flags[i];
        m_styleButtons[i]->setSelected(flags[i]);
    }
    m_align->setValue(RibbonEnum::value(style.alignment));
    setUnlessFocused(m_wordText, m_fields[4], oneDecimal(style.wordSpacing));
    // Formatted without oneDecimal(), so 0 shows as "0" and -1.5 as "-1.5".
    setUnlessFocused(m_lineSpacingText, m_fields[5], QString::number(style.lineSpacing));
}

void EditToolTableWidget::rebuildCellText(bool shown)
{
    const QList<int> wanted = shown ? table().getFirstSelectRowCol() : QList<int>{};
    // The box stays while the same cell is selected, so a refresh during typing does not destroy
    // the box being typed in.
    if (wanted == m_cellTextFor && (m_cellText != nullptr) == shown)
        return;
    m_cellTextFor = wanted;
    if (m_cellText) {
        // Deletion waits for the event loop because the box may still be handling the event that
        // led here. Hiding it removes it from view at once.
        m_cellText->hide();
        m_cellText->deleteLater();
        m_cellText = nullptr;
    }
    // The flag is cleared before record() runs, so a refresh caused by recording cannot record the
    // same typing twice.
    if (std::exchange(m_typed, false))
        m_list->record();
    if (!shown)
        return;
    const EZITableCell cell = table().getSelectTextModel();
    auto* controller = new TextController(cell ? cell->text : QString());
    auto focus = keyboardInEditorBoardFocusProvider().read();
    // The callbacks pass keyboard focus between the editor board and this box. One of them returns
    // focus and records pending typing; a tap outside only returns focus and leaves m_typed set
    // for a later rebuild or the destructor.
    m_cellText = toolInputText(
        !focus->boardHasKeyboard(), controller, [] { keyboardInEditorBoardFocusProvider().read()->unfocus(); },
        [this](const QString& text) { cellTyped(text); },
        [this] {
            keyboardInEditorBoardFocusProvider().read()->requestFocus();
            if (std::exchange(m_typed, false))
                m_list->record();
        },
        {.height = uiRatio(130),
         .onTapOutside = [](const QString&) { keyboardInEditorBoardFocusProvider().read()->requestFocus(); },
         .placeholder = QStringLiteral("请编辑内容")},
        this);
    // The controller had to exist before its box. Making it a child now means that deleting the
    // box deletes both.
    controller->setParent(m_cellText);
    m_cellTextSlot->addWidget(m_cellText);
}

// Text equal to the cell's own is ignored, so it neither touches the table nor leaves a step
// pending.
void EditToolTableWidget::cellTyped(const QString& text)
{
    const EZITableCell cell = table().getSelectTextModel();
    if (!cell || cell->text == text)
        return;
    table().updateContent(text);
    m_typed = true;
}

void EditToolTableWidget::rebuildMergeButton(bool split, bool black)
{
    // Splitting takes precedence over black. One merged cell gives 2, two selected cells give 1,
    // one plain cell gives 0. Since the look includes the split state, returning early also leaves
    // m_mergeMode correct.
    const int look = split ? 2 : black ? 1 : 0;
    if (look == m_mergeLook)
        return;
    m_mergeLook = look;
    m_mergeMode = !split;
    if (m_merge)
        m_merge->deleteLater();
    AppButtonArgs args;
    args.title = split ? QStringLiteral("unMergeTableCell") : QStringLiteral("mergeTableCell");
    args.titleColor = split || black ? QColor(Qt::black) : QColor::fromRgba(kGrayTextColor);
    args.bgColor = QColor(Qt::white);
    args.height = uiRatio(40);
    // The grey button still acts.
    args.onTap = [this] { tapMerge(); };
    m_merge = appButton(std::move(args), this);
    fillAvailableWidth(m_merge);
    m_mergeSlot->addWidget(m_merge);
}

void EditToolTableWidget::rebuildFontPicker(const QString& font)
{
    // An empty name is a valid font value, so comparing names alone could skip the first build.
    // m_fontBuilt makes sure that one happens.
    if (m_fontBuilt && font == m_font)
        return;
    m_fontBuilt = true;
    m_font = font;
    if (m_fontPicker)
        m_fontPicker->deleteLater();
    // The empty name is shown as the localized system font label, and chooseFont() turns that
    // label back into an empty name.
    const QString shown = font.isEmpty() ? kitText(QStringLiteral("editor_systemFont")) : font;
    m_fontPicker = fontSelectListWidget([this](int, const FontModel& picked) { chooseFont(picked.name); }, shown, uiRatio(45),
                                        uiRatio(45) * 5, uiRatio(300), this);
    m_fontSlot->addWidget(m_fontPicker);
}

void EditToolTableWidget::addColumn()
{
    // A refused insert shows the message and returns before structural(), so no step is recorded.
    if (!table().insertColumnAtLast()) {
        showToastLocalize(QStringLiteral("Add20columns"));
        return;
    }
    structural();
}

void EditToolTableWidget::deleteColumn()
{
    // The last remaining column stays: a count of 2 drops to 1, and a count of 1 returns without a
    // step. deleteRow() does the same for rows.
    if (table().columnCount <= 1)
        return;
    table().deleteLastColumn();
    structural();
}

void EditToolTableWidget::addRow()
{
    if (!table().insertRowAtLast()) {
        showToastLocalize(QStringLiteral("Add20rows"));
        return;
    }
    structural();
}

void EditToolTableWidget::deleteRow()
{
    if (table().rowCount <= 1)
        return;
    table().deleteLastRow();
    structural();
}

void EditToolTableWidget::commitColumnWidth(int mode, double value)
{
    // The value shown, confirmed again, changes nothing.
    if (oneDecimal(value) == m_shownWidth)
        return;
    table().changeSelectCellWH2(mode, value, std::nullopt);
    structural();
}

void EditToolTableWidget::commitRowHeight(int mode, double value)
{
    if (oneDecimal(value) == m_shownHeight)
        return;
    table().changeSelectCellWH2(mode, std::nullopt, value);
    structural();
}

void EditToolTableWidget::commitLineWidth(double value)
{
    // Compared with the stored width as an exact number. The final setText() bypasses
    // setUnlessFocused() because the field may still hold focus after Enter and has to show the
    // stored value anyway.
    if (value == table().lastState().boardW)
        return;
    table().updataBoardWidth(value);
    structural();
    // The field shows what was stored (0.3 is stored as 0.4), so the focus leaving after Enter
    // reports the stored width and adds no second step.
    m_lineText->setText(oneDecimal(table().lastState().boardW));
}

void EditToolTableWidget::commitFontSize(double value)
{
    // Written as a negation so that NaN is rejected along with values below 2.
    if (!(value >= 2))
        return;
    table().updateFontSize(value);
    styled();
}

void EditToolTableWidget::chooseFont(const QString& name)
{
    table().updateFont(name == kitText(QStringLiteral("editor_systemFont")) ? QString() : name);
    styled();
}

void EditToolTableWidget::toggleStyle(int index)
{
    // The new state is the opposite of what the last refresh() showed, so m_shownStyle has to
    // follow the model for a second tap to undo the first.
    const bool next = !m_shownStyle[index];
    switch (index) {
    case 0: table().updateTableTextStytle({.isBold = next}); break;
    case 1: table().updateTableTextStytle({.isItalic = next}); break;
    case 2: table().updateTableTextStytle({.isUnderLine = next}); break;
    case 3: table().updateTableTextStytle({.isStrikethrough = next}); break;
    default: table().updateAntiWhite(next); break;
    }
    styled();
}

void EditToolTableWidget::chooseAlignment(int value)
{
    // The value is the segment's number: 0 left, 1 center, 2 right. refresh() writes the stored
    // alignment back through the same numbers.
    table().updateTableTextStytle({.textAlignment = value});
    styled();
}

void EditToolTableWidget::commitWordSpacing(double value)
{
    table().updateTableTextStytle({.wordSpacing = value});
    styled();
}

void EditToolTableWidget::commitLineSpacing(double value)
{
    table().updateTableTextStytle({.lineSpacing = value});
    styled();
}

void EditToolTableWidget::tapMerge()
{
    // Uses the mode saved when the button was last built, so the action matches the title on it.
    if (m_mergeMode)
        table().mergeCell();
    else
        table().splitCell();
    structural();
}

QWidget* editTableToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                             QWidget* parent)
{
    auto table = std::dynamic_pointer_cast<EditTableRibbonWidget>(view);
    // A null or different view fails the cast. The view model is tested as well because table()
    // dereferences it, starting with the refresh in the constructor.
    if (!table || !table->tableViewModel())
        return new QWidget(parent);
    return new EditToolTableWidget(std::move(table), list, parent);
}
