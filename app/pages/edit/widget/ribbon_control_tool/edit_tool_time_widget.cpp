/*
 * Edits the moment and the patterns of one date-and-time element. A choice is written to the view
 * model, whose watch calls showModel, so the custom time button and the pattern lists follow the
 * model and not the click. Changes are recorded in the element list with a delay, and a new
 * pattern or a picked moment first has the element measured again. The pattern lists work by
 * index: the templates turn the members of an enumeration into rows, and a clicked index back into
 * the stored value. No choice made here can leave both patterns at none.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_time_widget.h"

#include "common/clock/clock.h"
#include "common/extension/date_time_extension.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/widget/ribbon/edit_time_ribbont_widget.h"
#include "pages/edit/widget/ribbon_control_tool/date_time_picker_dialog.h"
#include "pages/edit/widget/ribbon_control_tool/panel_edit.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "pages/edit/widget/ribbon_control_tool/text_style_controls.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"
#include "widget/arrow_list_button.h"
#include "widget/clear_layout.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/views/label_widget.h"

#include <QVBoxLayout>

const QString EditToolTimeWidget::kBothNoneToast = QStringLiteral("日期格式和时间格式不能同时为无");

namespace {

// Rows keep the order of RibbonEnum::members, and valueAt relies on that: the row at index 2 must
// stand for the member at index 2.
template <class E>
std::vector<ArrowListModel> patternRows()
{
    std::vector<ArrowListModel> rows;
    for (E member : RibbonEnum::members<E>())
        rows.push_back({1, RibbonEnum::text(member), std::nullopt});
    return rows;
}

// The pattern text of a stored value; empty for a value no member carries.
template <class E>
QString patternText(int value)
{
    const auto member = RibbonEnum::fromValue<E>(value);
    return member.ok() ? RibbonEnum::text(member.value()) : QString();
}

// The way back from a clicked row to the value the model stores. With five members, index 4 gives
// the value of the fifth, while 5 and -1 give nothing and the callers then leave the model alone.
// The index is not the value itself, so it must not be stored directly.
template <class E>
std::optional<int> valueAt(int index)
{
    const auto members = RibbonEnum::members<E>();
    if (index < 0 || index >= int(members.size()))
        return std::nullopt;
    return RibbonEnum::value(members[size_t(index)]);
}

// A stored pattern value counts as set unless it is the none entry (or no member at all).
template <class E>
bool patternSet(int value)
{
    const auto member = RibbonEnum::fromValue<E>(value);
    return member.ok() && RibbonEnum::value(member.value()) != 0;
}

} // namespace

EditToolTimeWidget::EditToolTimeWidget(std::shared_ptr<EditTimeRibbontWidget> view, std::shared_ptr<EditAllRibbon> list,
                                       QWidget* parent)
    : QScrollArea(parent)
    , m_view(std::move(view))
    , m_list(std::move(list))
{
    setUpToolPanel(this);

    const TimeRibbonModel model = m_view->textViewModel()->lastState();
    auto* content = new QWidget;
    auto* column = toolColumn(content);
    column->addWidget(labelWidget(QStringLiteral("eidtor_ribbonTime"), {.fontSize = uiRatio(18), .topPadding = 0}));

    column->addWidget(labelWidget(QStringLiteral("editor_timeType")));
    SegmentSwitch::Segment current{1, QString()};
    current.text = kitText(QStringLiteral("currentDate"));
    SegmentSwitch::Segment fixed{0, QString()};
    fixed.text = kitText(QStringLiteral("tagertData"));
    // The segment values stand for the model's flag: 1 is the current time and 0 the fixed moment.
    // The callback turns them back into a bool.
    m_type = new SegmentSwitch({current, fixed}, model.realTime ? 1 : 0, [this](int value) { chooseTimeType(value == 1); },
                               content);
    column->addWidget(m_type);
    // An empty layout keeps the button's place in the column, so showModel can add and remove the
    // button without touching its neighbours. m_patternSlot does the same for the two lists.
    m_customSlot = new QVBoxLayout;
    m_customSlot->setContentsMargins(0, int(std::round(uiRatio(10))), 0, 0);
    column->addLayout(m_customSlot);

    column->addWidget(labelWidget(QStringLiteral("editor_timeFormat")));
    m_patternSlot = new QVBoxLayout;
    m_patternSlot->setContentsMargins(0, 0, 0, 0);
    m_patternSlot->setSpacing(int(std::round(uiRatio(10))));
    column->addLayout(m_patternSlot);

    const TextStyleContext<EditTimeRibbontWidget> style{m_view, m_list, true, true};
    column->addWidget(labelWidget(QStringLiteral("editor_textSize")));
    column->addWidget(TextStyleControls::fontSizeField(style));
    column->addWidget(labelWidget(QStringLiteral("editor_textFamily")));
    column->addWidget(TextStyleControls::fontPicker(style));
    column->addWidget(TextStyleControls::styleBlock(style));
    column->addStretch(1);

    // Needs m_type and both slots, so it comes after they are created. This call fills the slots
    // for the first time; the watch repeats it when the model changes.
    showModel();
    m_watch = m_view->textViewModel()->watch([this](const TimeRibbonModel&) { showModel(); });
    setWidget(toolWidget(content, m_view->ribbonUUID));
}

EditToolTimeWidget::~EditToolTimeWidget() = default;

// Updates two independent parts, the custom time button and the pattern lists, and rebuilds each
// only when what it shows has changed. Changes of font or size also arrive here and should leave
// the widgets in place.
void EditToolTimeWidget::showModel()
{
    const TimeRibbonModel model = m_view->textViewModel()->lastState();
    m_type->setValue(model.realTime ? 1 : 0);
    const bool customShown = !model.realTime;
    // Compares the wanted state with the button that exists. On a switch to the current time the
    // wanted state is false and the button is there, so it is removed; on the next change both
    // sides are false and nothing happens.
    if (customShown != bool(m_custom)) {
        clearLayout(m_customSlot);
        // Set by hand so that customTimeButton() is null at once, without depending on when the
        // old button is really deleted.
        m_custom = nullptr;
        if (customShown) {
            m_custom = toolBtn([this] { setCustomTime(); }, QStringLiteral("setCustomDate"));
            m_customSlot->addWidget(m_custom);
        }
    }
    // The first call has no list yet and goes on whatever the formats are. Later, a change of
    // either format rebuilds both lists, because they share one slot.
    if (m_timePattern && model.timeFormat == m_shownTime && model.dateFormat == m_shownDate)
        return;
    m_shownTime = model.timeFormat;
    m_shownDate = model.dateFormat;
    clearLayout(m_patternSlot);
    ArrowListButtonArgs timeArgs;
    timeArgs.lineHeight = uiRatio(30);
    m_timePattern = bttonArrowListWidget(
        patternRows<TimeFormatType>(), [this](int index, const QString&) { chooseTimePattern(index); },
        patternText<TimeFormatType>(model.timeFormat), uiRatio(300), timeArgs);
    m_patternSlot->addWidget(m_timePattern, 0, Qt::AlignLeft);
    ArrowListButtonArgs dateArgs;
    dateArgs.lineHeight = uiRatio(40);
    dateArgs.listHeight = uiRatio(300);
    m_datePattern = bttonArrowListWidget(
        patternRows<DateFormatType>(), [this](int index, const QString&) { chooseDatePattern(index); },
        patternText<DateFormatType>(model.dateFormat), uiRatio(300), dateArgs);
    m_patternSlot->addWidget(m_datePattern, 0, Qt::AlignLeft);
}

// Switching to the fixed moment leaves the timestamp alone, so the element keeps the one it last
// held until the user picks another.
void EditToolTimeWidget::chooseTimeType(bool realTime)
{
    EditTimeRibbonViewModel* holder = m_view->textViewModel();
    if (realTime) {
        // The current time starts from the moment of the switch.
        TimeRibbonModel next = holder->lastState();
        next.timestamp = DateTimeExtension::getCurrent10Timestamp(QDateTime::fromMSecsSinceEpoch(appClock().nowMs()));
        // The new timestamp is in the model before updateRealTime changes the flag, so the element
        // does not become a current-time one with an old moment.
        holder->updateModel(next);
    }
    holder->updateRealTime(realTime);
    m_list->record(std::nullopt, PanelEdit::kRecordDelayMs);
}

void EditToolTimeWidget::chooseDatePattern(int index)
{
    const auto value = valueAt<DateFormatType>(index);
    if (!value)
        return;
    EditTimeRibbonViewModel* holder = m_view->textViewModel();
    // The value 0 is the none entry. With the time pattern at 0, choosing none for the date shows
    // the toast and changes neither the model nor the list of steps; with a time pattern set, the
    // same choice goes through.
    if (!patternSet<TimeFormatType>(holder->lastState().timeFormat) && *value == 0) {
        showToastLocalize(kBothNoneToast);
        return;
    }
    holder->updateDateFormat(*value);
    remeasureAndRecord();
}

// Mirrors chooseDatePattern: here the stored date pattern decides whether none is allowed for the
// time.
void EditToolTimeWidget::chooseTimePattern(int index)
{
    const auto value = valueAt<TimeFormatType>(index);
    if (!value)
        return;
    EditTimeRibbonViewModel* holder = m_view->textViewModel();
    if (!patternSet<DateFormatType>(holder->lastState().dateFormat) && *value == 0) {
        showToastLocalize(kBothNoneToast);
        return;
    }
    holder->updateTimeFormat(*value);
    remeasureAndRecord();
}

void EditToolTimeWidget::setCustomTime()
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(appClock().nowMs());
    // The picker gets today as its middle date and 10000 days, a little over 27 years, on either
    // side. It also gets the present time of day; the moment stored in the element is not passed
    // in.
    const DateTimePickerDialog::Range range{now.date().addDays(-kPickRangeDays), now.date(),
                                            now.date().addDays(kPickRangeDays), now.time()};
    // The dialog may outlive the panel, so its answer goes through a guarded pointer. An answer
    // without a value changes nothing.
    QPointer<EditToolTimeWidget> self = this;
    DateTimePickerDialog::pick(window(), range, [self](std::optional<QDateTime> picked) {
        if (!self || !picked)
            return;
        // Whole seconds: every moment the picker offers, before 2001 too, reads back as seconds.
        self->m_view->textViewModel()->updateTimestamp(DateTimeExtension::getCurrent10Timestamp(*picked));
        self->remeasureAndRecord();
    });
}

void EditToolTimeWidget::remeasureAndRecord()
{
    // Measured before the record call, so the step is asked for with the size already matching the
    // new text.
    m_view->updateSizeAfterChangeContent();
    m_list->record(std::nullopt, PanelEdit::kRecordDelayMs);
}

QWidget* editTimeToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                            QWidget* parent)
{
    // Null for another kind of element and for a null view; the constructor needs both the view
    // and its view model.
    auto time = std::dynamic_pointer_cast<EditTimeRibbontWidget>(view);
    if (!time || !time->textViewModel())
        return new QWidget(parent);
    return new EditToolTimeWidget(std::move(time), list, parent);
}
