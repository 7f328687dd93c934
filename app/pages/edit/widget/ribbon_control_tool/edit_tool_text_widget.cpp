/*
 * Builds the panel of one text element from top to bottom: the source rows, the box for typed
 * text, then the size, font and style controls. Typed text goes from the box into the view model,
 * the element is measured again, and the typing waits as one pending step until the box reports
 * its end or is rebuilt. The box follows both the model and the in-place editing flag: it is
 * dropped while the element is bound or edited on the canvas and built again afterwards. The
 * panel, its source block and its box all work on the same view and the same element list.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_text_widget.h"

#include "keyboard/keyboard_focus.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/excel_source_block.h"
#include "pages/edit/widget/ribbon_control_tool/text_style_controls.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"
#include "widget/clear_layout.h"
#include "widget/views/label_widget.h"

#include <QVBoxLayout>

// The box holding the typed text; built again when the binding or in-place editing changes.
class EditToolTextWidget::ContentBox : public QWidget {
public:
    // The panel passes itself in while its own constructor is still running, so its view and list
    // must already be set. The first refresh builds the box for the present state; later changes
    // of the model or of in-place editing lead back to refresh.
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
        // Typing changes the content but neither of these two values, so the box survives the
        // notifications its own text causes. m_built is needed for the first call: an unbound
        // element that is not being edited matches the initial empty name and false, and would
        // otherwise get no box.
        if (m_built && model.excelFileName == m_fileName && editing == m_editing)
            return;
        m_built = true;
        // Both values are stored before recordIfTyped, so a notification raised while recording
        // would return early above instead of starting a second rebuild inside this one.
        m_fileName = model.excelFileName;
        m_editing = editing;
        // Typing that has not been recorded yet becomes a step before the box that took it goes
        // away.
        recordIfTyped();
        clearLayout(m_layout);
        // contentBox() hands this pointer out, so it must be null when the return below leaves the
        // layout empty.
        m_box = nullptr;
        if (TextRibbonModelEX::hasBindExcel(model) || editing)
            return;
        auto* controller = new TextController(model.content);
        auto focus = keyboardInEditorBoardFocusProvider().read();
        // The callbacks share m_typed: the first takes the keyboard focus from the board and
        // clears the flag, the second sets it through typed, and the third gives the focus back
        // and turns the flag into a step.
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
        // The controller now belongs to the box, so the two are deleted together.
        controller->setParent(m_box);
        m_layout->addWidget(m_box);
    }

    void typed(const QString& text)
    {
        EditTextRibbonViewModel* holder = m_panel->m_view->textViewModel();
        // A report of the text the model already holds must not set m_typed, or leaving the box
        // without a change would record a step.
        if (text == holder->getContent())
            return;
        // The content alone: the size and style stay as the element has them now.
        holder->updateContent(text);
        // Runs after updateContent, because the new size depends on the new text.
        m_panel->m_view->updateSizeAfterChangeContent();
        m_typed = true;
    }

    void recordIfTyped()
    {
        // The flag is cleared before recording, so a repeated call finds false and adds no second
        // step. With a disposed list the pending typing is dropped without a step.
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
{
    setUpToolPanel(this);

    auto* content = new QWidget;
    auto* column = toolColumn(content);
    column->addWidget(labelWidget(QStringLiteral("editor_textContent"), {.bottomPadding = 0, .fontSize = uiRatio(18), .topPadding = 0}));
    column->addSpacing(int(std::round(uiRatio(16))));
    EditTextRibbonViewModel* holder = m_view->textViewModel();
    // The hooks ask the view model for its latest state on each call instead of keeping a copy
    // from construction. They hold it as a raw pointer, so it has to outlive the block.
    m_source = new ExcelSourceBlock(m_view, m_list, std::move(importExcel), std::move(excel),
                                    {.binding =
                                         [holder] {
                                             const TextRibbonModel m = holder->lastState();
                                             return ExcelSourceBlock::Binding{m.excelFileName, m.excelColumnName,
                                                                              m.excelColumCoordinate};
                                         },
                                     .unBindExcel = [holder] { holder->unBindExcel(); },
                                     .bound = [holder] { return holder->hasBindExcel(); }},
                                    content);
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
    m_source->chooseSource(index);
}

void EditToolTextWidget::chooseFile()
{
    m_source->chooseFile();
}

void EditToolTextWidget::chooseColumn()
{
    m_source->chooseColumn();
}

QWidget* editToolTextWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                            std::function<void()> importExcel, const ExcelBindingServices& excel, QWidget* parent)
{
    // The cast gives null for another kind of element and also for a null view. The view model is
    // tested here because the constructor uses it without a test of its own.
    auto text = std::dynamic_pointer_cast<EditTextRibbonWidget>(view);
    if (!text || !text->textViewModel())
        return new QWidget(parent);
    return new EditToolTextWidget(std::move(text), list, std::move(importExcel), excel, parent);
}
