/*
 * Edits one barcode element through its view model, which holder() fetches from the view. A
 * control writes its value there first and an undo step is recorded on `m_list` afterwards, while
 * the watch on the view model brings type and text position back into the controls. Typed content
 * is recorded later than it is written: `m_typed` marks it, and leaving the field or destroying
 * the panel turns it into one step. The code relies on holder() not being null, which
 * editBarcodeToolWidget() checks before it builds a panel.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_barcode_widget.h"

#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/ribbon/code/barcode_list_view_model.h"
#include "pages/edit/provider/ribbon/code/code_grid.h"
#include "pages/edit/provider/ribbon/code/edit_barcode_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/element_refit.h"
#include "pages/edit/widget/ribbon/edit_barcode_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/code_content_box.h"
#include "pages/edit/widget/ribbon_control_tool/code_type_picker.h"
#include "pages/edit/widget/ribbon_control_tool/excel_source_block.h"
#include "pages/edit/widget/ribbon_control_tool/panel_edit.h"
#include "pages/edit/widget/ribbon_control_tool/panel_num_field.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"
#include "tool/barcode/barcode_tool.h"
#include "widget/arrow_list_button.h"
#include "widget/kit_text.h"
#include "widget/views/label_widget.h"

#include <QVBoxLayout>

// Appended to the translated general tip in typeTips(), so the signs are the same in each
// language.
const QString EditToolBarcodeWidget::kTipsCharacters = QStringLiteral("！@#$%^~-\"&*00_+=）<>-\\?|");

EditToolBarcodeWidget::EditToolBarcodeWidget(std::shared_ptr<EditRibbonBaseWidget> view, std::shared_ptr<EditAllRibbon> list,
                                             std::function<void()> importExcel, ExcelBindingServices excel, QWidget* parent)
    : QScrollArea(parent)
    , m_view(std::move(view))
    , m_list(std::move(list))
{
    setUpToolPanel(this);

    // A snapshot for the starting values only; the callbacks below ask holder() again, since the
    // model changes while the panel is open.
    const BarcodeRibbonModel model = holder()->lastState();
    auto* content = new QWidget;
    auto* column = toolColumn(content);
    column->addWidget(labelWidget(QStringLiteral("editor_textContent"), {.bottomPadding = 0, .fontSize = uiRatio(18), .topPadding = 0}));
    column->addSpacing(int(std::round(uiRatio(16))));

    m_source = new ExcelSourceBlock(m_view, m_list, std::move(importExcel), std::move(excel),
                                    {.binding =
                                         [this] {
                                             const BarcodeRibbonModel m = holder()->lastState();
                                             return ExcelSourceBlock::Binding{m.excelFileName, m.excelColumnName,
                                                                              m.excelColumCoordinate};
                                         },
                                     .unBindExcel = [this] { holder()->unBindExcel(); }},
                                    content);
    column->addWidget(m_source);

    m_content = new CodeContentBox(
        m_view,
        {.content = [this] { return holder()->getContent(); },
         .boundFileName = [this] { return holder()->lastState().excelFileName; },
         .invalid =
             [this] {
                 // Content counts as invalid when the filter for the current symbology leaves
                 // nothing of it, so the same text can become invalid through a change of type
                 // alone.
                 const BarcodeRibbonModel m = holder()->lastState();
                 return BarcodeTool::validContentFliter(m.encondingType, m.content).content.isEmpty();
             },
         .changed =
             [this](const QString& text) {
                 // Text equal to the model's is no edit. Without this return, `m_typed` would be
                 // set and leaving the field would record a step that changes nothing.
                 if (text == holder()->getContent())
                     return;
                 holder()->updateContent(text);
                 m_typed = true;
             },
         .left =
             [this] {
                 // One step for what was typed since the field took the focus.
                 if (std::exchange(m_typed, false))
                     m_list->record();
             }},
        content);
    column->addWidget(m_content);

    column->addWidget(labelWidget(QStringLiteral("eidtor_ribbonBarcode")));
    m_typeLabel = labelWidget(QStringLiteral("editor_type"), {.showRightIcon = true});
    column->addWidget(m_typeLabel);
    // A layout of its own keeps the place between the type label and the text position, so each
    // new button that showType() makes lands where the old one was.
    m_typeSlot = new QVBoxLayout;
    m_typeSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_typeSlot);

    column->addWidget(labelWidget(QStringLiteral("editor_textPosition")));
    // The numbers are the `style` values written to the model, not positions in the switch: by
    // their icons, 2 puts the text below the bars, 0 shows none and 1 puts it on top.
    m_position = new SegmentSwitch({{2, QStringLiteral("assets/icons/tool_barcode_down@2x.png")},
                                    {0, QStringLiteral("assets/icons/tool_barcode_none@2x.png")},
                                    {1, QStringLiteral("assets/icons/tool_barcode_top@2x.png")}},
                                   model.style, [this](int style) { chooseTextPosition(style); }, content);
    column->addWidget(m_position);

    column->addWidget(labelWidget(QStringLiteral("editor_textSize")));
    m_fontSize = new PanelNumField(
        {.value = model.fontSize, .min = kFontSizeMin, .max = kFontSizeMax, .commit = [this](double v) { commitFontSize(v); }},
        content);
    column->addWidget(m_fontSize);
    column->addStretch(1);

    // Needs `m_typeLabel` and `m_typeSlot` in place, as it fills both. The watch follows once all
    // controls exist, because its callback also uses `m_position`.
    showType();
    m_watch = holder()->watch([this](const BarcodeRibbonModel& m) {
        showType();
        m_position->setValue(m.style);
    });
    setWidget(toolWidget(content, m_view->ribbonUUID));
}

// Leaving the field clears `m_typed`, so typing that was already recorded does not get a second
// step here.
EditToolBarcodeWidget::~EditToolBarcodeWidget()
{
    // Typing that was not followed by leaving the field is still one step.
    if (m_typed && !m_list->disposed())
        m_list->record();
}

// The cast gives null for any other kind of view model, and callers use the result directly.
EditBarcodeRibbonViewModel* EditToolBarcodeWidget::holder() const
{
    return dynamic_cast<EditBarcodeRibbonViewModel*>(m_view->ribbonViewModel.get());
}

QString EditToolBarcodeWidget::typeTips(BarcodeEncodingType symbology)
{
    // The general text offers letters and signs that the numeric and the narrower kinds refuse,
    // so those kinds say what they take instead: the kind's name, what it takes in the user's
    // language, then the signs it takes. Code 128 and Code 93 keep the general text.
    const auto tips = [symbology](const char* key, QStringView signs = {}) {
        // Numeric kinds pass no signs and end with the translated text; Code 39 gets its name, a
        // colon, the text and then its signs.
        return RibbonEnum::text(symbology) + QStringLiteral(": ") + kitText(QLatin1String(key)) + signs.toString();
    };
    switch (symbology) {
    case BarcodeEncodingType::code39: return tips("barcodeTips_code39", u" - . $ / + %");
    case BarcodeEncodingType::codeBar: return tips("barcodeTips_codabar", u" - $ : / . +  (A–D … A–D)");
    case BarcodeEncodingType::ean8: return tips("barcodeTips_ean8");
    case BarcodeEncodingType::ean13: return tips("barcodeTips_ean13");
    case BarcodeEncodingType::upca: return tips("barcodeTips_upca");
    case BarcodeEncodingType::upce: return tips("barcodeTips_upce");
    case BarcodeEncodingType::itf25: return tips("barcodeTips_itf");
    case BarcodeEncodingType::code128:
    case BarcodeEncodingType::code93:
        break;
    }
    return kitText(QStringLiteral("barcodeTips")) + kTipsCharacters;
}

// Runs on each change the watch reports, typing included, so it returns early while the type is
// the same and leaves the picker alone. On the first call `m_type` is still null, which forces the
// button to be made whatever `m_shownType` holds.
void EditToolBarcodeWidget::showType()
{
    const int type = holder()->lastState().encondingType;
    if (m_type && type == m_shownType)
        return;
    m_shownType = type;
    const auto symbology = RibbonEnum::fromValue<BarcodeEncodingType>(type);
    // A number that matches no known symbology gets the Code 128 tip, which is the general text.
    m_typeLabel->setTipsMessage(typeTips(symbology ? *symbology : BarcodeEncodingType::code128));
    if (m_type) {
        // The change may come from a tap on this very button, by way of chooseType() and the
        // watch, so it is deleted only once control is back in the event loop. Hiding it keeps it
        // from showing beside its successor.
        m_type->hide();
        m_type->deleteLater();
    }
    m_type = codeTypeButton(barcodeListViewModelProvider().read()->state(), type, [this](int index) { chooseType(index); });
    m_typeSlot->addWidget(m_type, 0, Qt::AlignLeft);
}

void EditToolBarcodeWidget::chooseType(int index)
{
    // An index that matches no entry of the list gives no member, and then neither the model nor
    // the undo list is touched.
    const std::optional<BarcodeEncodingType> member = codeTypeAt(barcodeListViewModelProvider().read()->state(), index);
    if (!member)
        return;
    // The content stays as typed; what the symbology cannot draw shows as an error. The frame
    // stays too, except where the code would be refused at print in it: then it widens to the
    // least frame that prints, and only while that stays on the label.
    holder()->updateType(RibbonEnum::value(*member));
    // Empty data means the new symbology cannot draw the content, so there is no code to measure
    // and the frame keeps its size.
    if (const QString data = BarcodeTool::validContentFliter(*member, holder()->getContent()); !data.isEmpty())
        ElementRefit::growCodeToFit(*m_view->localtionViewModel(), *CodeGrid::linear(*member, data));
    // Recorded after both changes, so one undo takes back the type together with any widening of
    // the frame.
    m_list->record(std::nullopt, PanelEdit::kRecordDelayMs);
}

void EditToolBarcodeWidget::chooseTextPosition(int style)
{
    holder()->updateStyle(style);
    m_list->record();
}

void EditToolBarcodeWidget::commitFontSize(double size)
{
    // Written as a negated comparison so that a value that is not a number is refused too; `size <
    // kFontSizeMin` would be false for it and let it through.
    if (!(size >= kFontSizeMin))
        return;
    holder()->updateFontSize(size);
    m_list->record(std::nullopt, PanelEdit::kRecordDelayMs);
}

// Both the view and its view model have to be a barcode's, because the constructor uses holder()
// at once. A null view fails the first cast, which keeps the second test from touching it, and
// gets the empty box as well.
QWidget* editBarcodeToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                               std::function<void()> importExcel, const ExcelBindingServices& excel, QWidget* parent)
{
    if (!std::dynamic_pointer_cast<EditBarcodeRibbonWidget>(view)
        || !dynamic_cast<EditBarcodeRibbonViewModel*>(view->ribbonViewModel.get()))
        return new QWidget(parent);
    return new EditToolBarcodeWidget(view, list, std::move(importExcel), excel, parent);
}
