/*
 * Builds the property panel of a two-dimensional code element and writes content and type changes
 * back to it. Typed text waits in m_pending until the debounce fires; flushContent applies it
 * sooner when the field is left, the type is changed or the panel is destroyed. Applied text only
 * sets m_typed, and the undo record follows on leaving the field, so a stretch of typing makes one
 * step. The type button is rebuilt by showType when the model's type differs from the one shown.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_qr_widget.h"

#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/ribbon/code/qr_list_view_model.h"
#include "pages/edit/widget/ribbon/edit_qr_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/code_content_box.h"
#include "pages/edit/widget/ribbon_control_tool/code_type_picker.h"
#include "pages/edit/widget/ribbon_control_tool/excel_source_block.h"
#include "pages/edit/widget/ribbon_control_tool/panel_edit.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"
#include "widget/arrow_list_button.h"
#include "widget/views/label_widget.h"

#include <QVBoxLayout>

EditToolQrWidget::EditToolQrWidget(std::shared_ptr<EditQrRibbonWidget> view, std::shared_ptr<EditAllRibbon> list,
                                   std::function<void()> importExcel, ExcelBindingServices excel, QWidget* parent)
    : QScrollArea(parent)
    , m_view(std::move(view))
    , m_list(std::move(list))
{
    setUpToolPanel(this);

    EditQrRibbonViewModel* holder = m_view->qrViewModel();
    auto* content = new QWidget;
    auto* column = toolColumn(content);
    column->addWidget(labelWidget(QStringLiteral("editor_textContent"), {.bottomPadding = 0, .fontSize = uiRatio(18), .topPadding = 0}));
    column->addSpacing(int(std::round(uiRatio(16))));

    m_source = new ExcelSourceBlock(m_view, m_list, std::move(importExcel), std::move(excel),
                                    {.binding =
                                         [holder] {
                                             const QrRibbonModel m = holder->lastState();
                                             return ExcelSourceBlock::Binding{m.excelFileName, m.excelColumnName,
                                                                              m.excelColumCoordinate};
                                         },
                                     .unBindExcel = [holder] { holder->unBindExcel(); }},
                                    content);
    column->addWidget(m_source);

    // Typing reaches typed(), which does not record; leaving the box does. Empty content is the
    // only case reported as invalid here.
    m_content = new CodeContentBox(m_view,
                                   {.content = [holder] { return holder->getContent(); },
                                    .boundFileName = [holder] { return holder->lastState().excelFileName; },
                                    .invalid = [holder] { return holder->getContent().isEmpty(); },
                                    .changed = [this](const QString& text) { typed(text); },
                                    .left =
                                        [this] {
                                            // What is still waiting for the debounce belongs to this step.
                                            flushContent();
                                            // The exchange clears the flag, so entering and
                                            // leaving the field without an applied change records
                                            // nothing.
                                            if (std::exchange(m_typed, false))
                                                m_list->record();
                                        }},
                                   content);
    column->addWidget(m_content);

    column->addWidget(labelWidget(QStringLiteral("eidtor_ribbonQRCode"), {.fontSize = uiRatio(18)}));
    column->addWidget(labelWidget(QStringLiteral("editor_type")));
    // A layout of its own holds the place in the column, so the button can be replaced without
    // disturbing the rows around it.
    m_typeSlot = new QVBoxLayout;
    m_typeSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_typeSlot);
    column->addStretch(1);

    showType();
    // Runs on every model change, content included; showType returns at once unless the type is a
    // different one.
    m_watch = holder->watch([this](const QrRibbonModel&) { showType(); });
    setWidget(toolWidget(content, m_view->ribbonUUID));
}

// Saves what was typed if the panel goes away before the field is left. The list can outlive its
// use because this panel shares ownership of it, hence the disposed() test before recording.
EditToolQrWidget::~EditToolQrWidget()
{
    flushContent();
    if (m_typed && !m_list->disposed())
        m_list->record();
}

// Only the newest text is kept: "a", "ab" and "abc" typed in quick succession are applied as "abc"
// alone.
void EditToolQrWidget::typed(const QString& text)
{
    m_pending = text;
    m_debounce.run([this] { flushContent(); });
}

void EditToolQrWidget::flushContent()
{
    // Taking the text out leaves nothing for a debounce that fires after an early flush. The
    // optional tells "nothing waiting" from a field the user has emptied, which is a real edit.
    if (const auto text = std::exchange(m_pending, std::nullopt))
        applyContent(*text);
}

void EditToolQrWidget::applyContent(const QString& text)
{
    EditQrRibbonViewModel* holder = m_view->qrViewModel();
    // Text equal to the current content leaves m_typed alone, so typing a character and deleting
    // it within the wait makes no step.
    if (text == holder->getContent())
        return;
    holder->updateContent(text);
    m_typed = true;
    // A PDF417 code takes the width its new content needs; the other types keep their frame.
    if (holder->symbology() == QrcodeEncodingType::pdf417)
        m_view->remake417();
}

void EditToolQrWidget::showType()
{
    const int type = m_view->qrViewModel()->lastState().encodingType;
    if (m_type && type == m_shownType)
        return;
    m_shownType = type;
    if (m_type) {
        // A type chosen in the list arrives here from the button's own callback, by way of
        // chooseType and the watch. Deleting the button outright would destroy it while its call
        // is still running, so it is hidden now and deleted later.
        m_type->hide();
        m_type->deleteLater();
    }
    m_type = codeTypeButton(qrListViewModelProvider().read()->state(), type, [this](int index) { chooseType(index); });
    m_typeSlot->addWidget(m_type, 0, Qt::AlignLeft);
}

void EditToolQrWidget::chooseType(int index)
{
    // An index that matches no type in the list changes nothing.
    const std::optional<QrcodeEncodingType> member = codeTypeAt(qrListViewModelProvider().read()->state(), index);
    if (!member)
        return;
    // Typed content still waiting for the debounce is sized with the new type.
    flushContent();
    EditQrRibbonViewModel* holder = m_view->qrViewModel();
    if (*member == QrcodeEncodingType::pdf417) {
        // The height stays and the width follows the PDF417 proportions; only a code that would
        // then be refused at print grows on, in those proportions and never past the label's edge.
        m_view->remake417(holder->getContent(), true);
    } else {
        RibbonLocaltionViewModel* frame = m_view->localtionViewModel();
        // The frame as it stands now, not as it stood when the list was shown: a resize or a
        // PDF417 refit since then is what the user sees and squares.
        const EditRibbonLocationModel now = frame->getLastState();
        // Square, from the same top-left corner.
        const double side = std::min({now.width, now.height, kMaxSquareSide});
        frame->updateSize(QSizeF(side, side));
    }
    // Triggers the watch, which replaces the type button. The frame was changed before this, so
    // the record below takes in both.
    holder->updateType(RibbonEnum::value(*member));
    m_list->record(std::nullopt, PanelEdit::kRecordDelayMs);
    m_view->ribbonCombinedProvider->updateRibbonModel(holder->lastState());
}

QWidget* editQrToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                          std::function<void()> importExcel, const ExcelBindingServices& excel, QWidget* parent)
{
    auto qr = std::dynamic_pointer_cast<EditQrRibbonWidget>(view);
    if (!qr || !qr->qrViewModel())
        return new QWidget(parent);
    return new EditToolQrWidget(std::move(qr), list, std::move(importExcel), excel, parent);
}
