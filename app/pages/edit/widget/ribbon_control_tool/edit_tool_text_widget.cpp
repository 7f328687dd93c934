#include "pages/edit/widget/ribbon_control_tool/edit_tool_text_widget.h"

#include "common/clock/timer.h"
#include "keyboard/keyboard_focus.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/excel_row_index_vm.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/panel_edit.h"
#include "pages/edit/widget/ribbon_control_tool/text_style_controls.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"
#include "widget/arrow_list_button.h"
#include "widget/views/label_widget.h"

#include <QVBoxLayout>

namespace {

constexpr qint64 kDialogDelayMs = 100;
constexpr qint64 kBindRecordDelayMs = 150;

QString shownFileName(const QString& fileName, const QString& md5)
{
    QString shown = fileName;
    if (!md5.isEmpty())
        shown.remove(md5 + QLatin1Char('-'));
    return shown;
}

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}

} // namespace

// The source choice and, while the element is bound to a sheet that is still chosen, the file
// and column rows.
class EditToolTextWidget::SourceBlock : public QWidget {
public:
    SourceBlock(EditToolTextWidget* panel, QWidget* parent)
        : QWidget(parent)
        , m_panel(panel)
    {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(int(std::round(uiRatio(16))));
        refresh();
        m_modelWatch = panel->m_view->textViewModel()->watch([this](const TextRibbonModel&) { refresh(); });
        m_listWatch = panel->m_list->watch([this](const EditAllRibbonState&) { refresh(); });
    }

    QList<QWidget*> rows() const { return m_rows; }

private:
    void refresh()
    {
        const TextRibbonModel model = m_panel->m_view->textViewModel()->lastState();
        const auto excel = boardExcelModel(*m_panel->m_list);
        const bool bound = TextRibbonModelEX::hasBindExcel(model);
        const bool withRows = bound && excel && ExcelRibbonModelEX::getExcelSelectSheetModel(*excel).has_value();
        const QStringList shown{bound ? QStringLiteral("1") : QStringLiteral("0"), withRows ? QStringLiteral("1") : QString(),
                                model.excelFileName, model.excelColumnName, excel ? excel->md5 : QString()};
        if (shown == m_shown)
            return;
        m_shown = shown;
        clearLayout(m_layout);
        m_rows.clear();

        ArrowListButtonArgs args;
        args.lineHeight = uiRatio(40);
        args.listHeight = uiRatio(80);
        EditToolTextWidget* panel = m_panel;
        m_rows.append(bttonArrowListWidget(
            {{1, QStringLiteral("bindExcelData"), std::nullopt}, {1, QStringLiteral("manualInput"), std::nullopt}},
            [panel](int index, const QString&) { panel->chooseSource(index); },
            bound ? QStringLiteral("bindExcelData") : QStringLiteral("manualInput"), uiRatio(300), args, this));
        if (withRows) {
            // Empty lists: a click reports at once.
            m_rows.append(bttonArrowListWidget({}, [panel](int, const QString&) { panel->chooseFile(); },
                                               shownFileName(model.excelFileName, excel->md5), uiRatio(300), args, this));
            m_rows.append(bttonArrowListWidget({}, [panel](int, const QString&) { panel->chooseColumn(); },
                                               model.excelColumnName, uiRatio(300), args, this));
        }
        for (QWidget* row : std::as_const(m_rows))
            m_layout->addWidget(row, 0, Qt::AlignLeft);
        m_layout->addSpacing(int(std::round(uiRatio(16))) - m_layout->spacing());
    }

    EditToolTextWidget* m_panel;
    QVBoxLayout* m_layout = nullptr;
    QList<QWidget*> m_rows;
    QStringList m_shown;
    state::Subscription m_modelWatch;
    state::Subscription m_listWatch;
};

// The box holding the typed text; built again when the binding or in-place editing changes.
class EditToolTextWidget::ContentBox : public QWidget {
public:
    ContentBox(EditToolTextWidget* panel, QWidget* parent)
        : QWidget(parent)
        , m_panel(panel)
    {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        refresh();
        m_modelWatch = panel->m_view->textViewModel()->watch([this](const TextRibbonModel&) { refresh(); });
        m_editingWatch = panel->m_view->doubleTapRibbonViewModelProvider->watch([this](const bool&) { refresh(); });
    }

    ~ContentBox() override { recordIfTyped(); }

    TextInputBox* box() const { return m_box; }

private:
    void refresh()
    {
        const TextRibbonModel model = m_panel->m_view->textViewModel()->lastState();
        const bool editing = m_panel->m_view->doubleTapRibbonViewModelProvider->state();
        if (m_built && model.excelFileName == m_fileName && editing == m_editing)
            return;
        m_built = true;
        m_fileName = model.excelFileName;
        m_editing = editing;
        recordIfTyped();
        clearLayout(m_layout);
        m_box = nullptr;
        if (TextRibbonModelEX::hasBindExcel(model) || editing)
            return;
        auto* controller = new TextController(model.content);
        auto focus = keyboardInEditorBoardFocusProvider().read();
        m_box = toolInputText(
            !focus->boardHasKeyboard(), controller,
            [this] {
                keyboardInEditorBoardFocusProvider().read()->unfocus();
                m_typed = false;
            },
            [this](const QString& text) { typed(text); },
            [this] {
                // A click outside reports here once more through the loss of focus; this is the
                // one place that records, so one click leaves one step.
                keyboardInEditorBoardFocusProvider().read()->requestFocus();
                recordIfTyped();
            },
            {.onTapOutside = [](const QString&) { keyboardInEditorBoardFocusProvider().read()->requestFocus(); }}, this);
        controller->setParent(m_box);
        m_layout->addWidget(m_box);
    }

    void typed(const QString& text)
    {
        EditTextRibbonViewModel* holder = m_panel->m_view->textViewModel();
        if (text == holder->getContent())
            return;
        // The content alone: the size and style stay as the element has them now.
        holder->updateContent(text);
        m_panel->m_view->updateSizeAfterChangeContent();
        m_typed = true;
    }

    void recordIfTyped()
    {
        if (std::exchange(m_typed, false) && !m_panel->m_list->disposed())
            m_panel->m_list->record();
    }

    EditToolTextWidget* m_panel;
    QVBoxLayout* m_layout = nullptr;
    TextInputBox* m_box = nullptr;
    bool m_built = false;
    bool m_typed = false;
    QString m_fileName;
    bool m_editing = false;
    state::Subscription m_modelWatch;
    state::Subscription m_editingWatch;
};

EditToolTextWidget::EditToolTextWidget(std::shared_ptr<EditTextRibbonWidget> view, std::shared_ptr<EditAllRibbon> list,
                                       std::function<void()> importExcel, ExcelBindingServices excel, QWidget* parent)
    : QScrollArea(parent)
    , m_view(std::move(view))
    , m_list(std::move(list))
    , m_importExcel(std::move(importExcel))
    , m_excel(std::move(excel))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The controls take the panel's whole inner width; the wheel scrolls.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(labelWidget(QStringLiteral("editor_textContent"), {.bottomPadding = 0, .fontSize = uiRatio(18), .topPadding = 0}));
    column->addSpacing(int(std::round(uiRatio(16))));
    m_source = new SourceBlock(this, content);
    column->addWidget(m_source);
    m_content = new ContentBox(this, content);
    column->addWidget(m_content);

    const TextStyleContext<EditTextRibbonWidget> style{m_view, m_list, true, false};
    column->addWidget(labelWidget(QStringLiteral("editor_textSize")));
    column->addWidget(TextStyleControls::fontSizeField(style));
    column->addWidget(labelWidget(QStringLiteral("editor_textFamily")));
    column->addWidget(TextStyleControls::fontPicker(style));
    column->addWidget(TextStyleControls::styleBlock(style));
    column->addStretch(1);

    setWidget(toolWidget(content, m_view->ribbonUUID));
}

EditToolTextWidget::~EditToolTextWidget() = default;

TextInputBox* EditToolTextWidget::contentBox() const
{
    return m_content->box();
}

QList<QWidget*> EditToolTextWidget::sourceRows() const
{
    return m_source->rows();
}

void EditToolTextWidget::chooseSource(int index)
{
    EditTextRibbonViewModel* holder = m_view->textViewModel();
    if (index == 1) {
        if (!holder->hasBindExcel())
            return;
        holder->unBindExcel();
        if (m_excel.checkNeedUnBindExcel)
            m_excel.checkNeedUnBindExcel(*m_list);
        // The unbinding of the whole board records its own step; unbinding one of several
        // bound elements is a change of its own.
        if (boardExcelModel(*m_list))
            m_list->record(std::nullopt, PanelEdit::kRecordDelayMs);
        return;
    }
    if (index != 0 || holder->hasBindExcel())
        return;
    if (!boardExcelModel(*m_list)) {
        if (m_importExcel)
            m_importExcel();
        return;
    }
    runAfter(this, kDialogDelayMs, [this] {
        const auto excel = boardExcelModel(*m_list);
        if (excel && m_excel.bindRibbonDialog)
            m_excel.bindRibbonDialog(*excel, RibbonType::text, std::nullopt,
                                     [this](const ExcelColumnChoice& choice) { bindTo(choice); });
    });
}

void EditToolTextWidget::chooseFile()
{
    if (m_importExcel)
        m_importExcel();
}

void EditToolTextWidget::chooseColumn()
{
    runAfter(this, kDialogDelayMs, [this] {
        const auto excel = boardExcelModel(*m_list);
        if (!excel || !m_excel.bindRibbonDialog)
            return;
        const auto column = ExcelTool::columnLetterToIndex(m_view->textViewModel()->lastState().excelColumCoordinate);
        m_excel.bindRibbonDialog(*excel, RibbonType::text, column ? std::optional<int>(int(*column)) : std::nullopt,
                                 [this](const ExcelColumnChoice& choice) { bindTo(choice); });
    });
}

void EditToolTextWidget::bindTo(const ExcelColumnChoice& choice)
{
    if (m_excel.bindExcelToRibbon)
        m_excel.bindExcelToRibbon(*m_list, choice, choice.columnIndex, false, m_view->tag());
    // The binding may replace this panel's element; the step belongs to the label.
    std::weak_ptr<EditAllRibbon> weak = m_list;
    const auto indexExcelRow = m_excel.indexExcelRow;
    appClock().schedule(kBindRecordDelayMs, [weak, indexExcelRow] {
        const auto list = weak.lock();
        if (!list || list->disposed())
            return;
        list->record();
        const int row = excelRowIndexVMProvider().read(list->localUUID)->getIndex();
        if (indexExcelRow)
            indexExcelRow(*list, row);
    });
}

QWidget* editToolTextWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                            std::function<void()> importExcel, const ExcelBindingServices& excel, QWidget* parent)
{
    auto text = std::dynamic_pointer_cast<EditTextRibbonWidget>(view);
    if (!text || !text->textViewModel())
        return new QWidget(parent);
    return new EditToolTextWidget(std::move(text), list, std::move(importExcel), excel, parent);
}
