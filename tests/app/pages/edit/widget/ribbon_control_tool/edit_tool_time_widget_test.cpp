/*
 * Drives the property panel of a date and time element and compares the stored record, the
 * element's text and the number of undo steps with what a choice should leave. The fixture puts
 * one such element on an editor page, selects it and keeps the panel that the host shows for it. A
 * chosen pattern reaches the record at once but its step only 100 ms later, so the tests advance
 * the clock before they count steps. Expected texts are formatted from the same timestamp that the
 * element stores.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_time_widget.h"

#include "app/pages/edit/widget/ribbon_control_tool/element_panel_fixture.h"
#include "pages/edit/widget/ribbon/edit_time_ribbont_widget.h"
#include "pages/edit/widget/ribbon_control_tool/date_time_picker_dialog.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "widget/overlay/overlay_service.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
#include <QTimeEdit>

namespace {

constexpr qint64 kStamp = 1'700'000'000; // 2023-11-14 22:13:20 UTC

class TimePanelTest : public ElementPanelFixture {
protected:
    // The element starts with date value 1 (dd-MM-yyyy), time value 0 (none) and a fixed timestamp
    // equal to kStamp; several tests rely on exactly this start. The overlay service must be set
    // before a panel can show a toast.
    TimePanelTest()
    {
        overlay = new OverlayService(page.get());
        setOverlayService(overlay);
        time = std::dynamic_pointer_cast<EditTimeRibbontWidget>(
            add(R"({"x":2,"y":12,"width":40,"height":5,"fontSize":3,"dateFormat":1,"dateFormatType":1,"timeFormat":0,)"
                R"("timeFormatType":0,"timestamp":1700000000,"realTime":false})",
                5));
        panel = panelOf<EditToolTimeWidget>(time);
    }
    // The global service pointer is cleared here because the base fixture's page, which the
    // service was created on, goes only after this destructor.
    ~TimePanelTest() override { setOverlayService(nullptr); }

    TimeRibbonModel record() const { return time->textViewModel()->lastState(); }
    // Formats kStamp in the machine's own time zone, so expected texts hold in any zone. An empty
    // pattern gives an empty text, which the none entries use.
    static QString shown(const char* pattern)
    {
        return QLocale::c().toString(QDateTime::fromSecsSinceEpoch(kStamp), QString::fromUtf8(pattern));
    }
    // A visible top-level dialog wins; otherwise the page's children are searched. Returns null
    // when neither search finds one.
    DateTimePickerDialog* picker() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<DateTimePickerDialog*>(w); d && d->isVisible())
                return d;
        return page->findChild<DateTimePickerDialog*>();
    }

    OverlayService* overlay = nullptr;
    std::shared_ptr<EditTimeRibbontWidget> time;
    EditToolTimeWidget* panel = nullptr;
};

TEST_F(TimePanelTest, EveryDatePatternInListOrderReMeasuresAndRecordsAfter100ms)
{
    ASSERT_TRUE(panel);
    // The space between date and time stays even when one of them is none, so the text here ends
    // in a space.
    EXPECT_EQ(time->textViewModel()->getFormatDateString(), shown("dd-MM-yyyy") + QLatin1Char(' '));
    // A time pattern, so that the none entry of the dates is taken too.
    panel->chooseTimePattern(1);
    // Lets the step of the time pattern be recorded now, so that it is not counted in the first
    // pass below.
    clock.advance(200);
    // The list position is not the stored value: position 3 stores 4 (MM/dd), and none stands
    // last, at position 12, but stores 0.
    const struct {
        int value;
        const char* pattern;
    } dates[] = {{1, "dd-MM-yyyy"}, {2, "dd/MM/yyyy"}, {3, "MM-dd-yyyy"}, {4, "MM/dd"},       {5, "yyyy/MM"},
                 {6, "yyyy/MM/dd"}, {7, "MM-dd"},      {8, "yyyy-MM"},    {9, "yyyy-MM-dd"}, {10, "MM月dd日"},
                 {11, "yyyy年MM月"}, {12, "yyyy年MM月dd日"}, {0, ""}};
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        // Without this oversized height the check for less than 500 would pass even if the choice
        // measured nothing.
        time->localtionViewModel()->updateH(500); // the re-measure brings it back
        const int before = steps();
        panel->chooseDatePattern(i);
        EXPECT_EQ(record().dateFormat, dates[i].value);
        EXPECT_EQ(record().dateFormatType, dates[i].value);
        EXPECT_EQ(time->textViewModel()->getFormatDateString(), shown(dates[i].pattern) + QLatin1Char(' ') + shown("HH:mm"));
        EXPECT_LT(frameOf(time).height, 500);
        // Pins the delay from both sides: no step after 99 ms, exactly one after 100 ms.
        clock.advance(99);
        EXPECT_EQ(steps(), before);
        clock.advance(1);
        EXPECT_EQ(steps(), before + 1);
    }
    EXPECT_EQ(panel->datePatternButton()->displayText().trimmed(), QStringLiteral("无"));
}

// The date keeps its starting pattern throughout, so the last entry, none, is accepted here.
// Position 4 stores 0.
TEST_F(TimePanelTest, EveryTimePatternInListOrder)
{
    const struct {
        int value;
        const char* pattern;
    } times[] = {{1, "HH:mm:ss"}, {2, "HH:mm"}, {3, "mm:ss"}, {4, "HH时mm分ss秒"}, {0, ""}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        panel->chooseTimePattern(i);
        EXPECT_EQ(record().timeFormat, times[i].value);
        EXPECT_EQ(record().timeFormatType, times[i].value);
        EXPECT_EQ(time->textViewModel()->getFormatDateString(), shown("dd-MM-yyyy") + QLatin1Char(' ') + shown(times[i].pattern));
    }
}

TEST_F(TimePanelTest, NoneForBothShowsTheFixedToastAndKeepsThePreviousChoice)
{
    const int before = steps();
    // Position 12 is refused because the element starts without a time pattern; no step may follow
    // even after the delay.
    panel->chooseDatePattern(12); // none, while the time is none
    clock.advance(200);
    EXPECT_EQ(record().dateFormat, 1);
    EXPECT_EQ(steps(), before);
    ASSERT_EQ(overlay->toastCount(), 1);
    EXPECT_EQ(overlay->toastContents().front()->findChild<QLabel*>()->text(), QStringLiteral("日期格式和时间格式不能同时为无"));

    // Position 1 stores value 2, which is why timeFormat is still 2 after the refused position 4.
    panel->chooseTimePattern(1);  // HH:mm
    panel->chooseDatePattern(12); // now the date may go
    panel->chooseTimePattern(4);  // but then the time may not
    clock.advance(200);
    EXPECT_EQ(record().dateFormat, 0);
    EXPECT_EQ(record().timeFormat, 2);
    EXPECT_EQ(time->textViewModel()->getFormatDateString(), QLatin1Char(' ') + shown("HH:mm"));
}

TEST_F(TimePanelTest, CurrentTimeStampsTheMomentAndFixedTimeKeepsIt)
{
    ASSERT_TRUE(panel->customTimeButton());
    clock.advance(5000);
    const int before = steps();
    QTest::mouseClick(panel->timeTypeSwitch(), Qt::LeftButton, {}, panel->timeTypeSwitch()->segmentRect(0).center());
    EXPECT_TRUE(record().realTime);
    EXPECT_EQ(record().timestamp, clock.nowMs() / 1000);
    // The button for a custom time is looked for only after queued events have run, since it goes
    // away with the switch to current time.
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->customTimeButton());
    // The clock moves on 60 s before the switch back to fixed time. The record must still hold the
    // stamped second, not one 60 higher.
    const qint64 stamped = record().timestamp;
    clock.advance(60'000);
    panel->chooseTimeType(false);
    clock.advance(200);
    EXPECT_FALSE(record().realTime);
    EXPECT_EQ(record().timestamp, stamped);
    EXPECT_TRUE(panel->customTimeButton());
    EXPECT_EQ(steps(), before + 2);
}

TEST_F(TimePanelTest, TheCustomPickerOffersTenThousandDaysEachWayAndStoresLocalSeconds)
{
    // The dialog opens on the clock's present moment, not on the stored one: the second case still
    // expects today although the first has just stored a day in 1998.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock.nowMs());
    struct Case {
        QDate day;
        QTime at;
    };
    // 1998 lies before 2001-09-09: its moment has nine digits and must still read as seconds.
    const Case cases[] = {{QDate(1998, 3, 14), QTime(14, 5)}, {QDate(2030, 1, 2), QTime(0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString());
        panel->setCustomTime();
        DateTimePickerDialog* dialog = picker();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->calendar()->minimumDate(), now.date().addDays(-10000));
        EXPECT_EQ(dialog->calendar()->maximumDate(), now.date().addDays(10000));
        EXPECT_EQ(dialog->calendar()->selectedDate(), now.date());
        EXPECT_EQ(dialog->timeEdit()->time().hour(), now.time().hour());
        dialog->calendar()->setSelectedDate(c.day);
        // The first accept only moves from the calendar to the time of day; the second one stores
        // the moment.
        dialog->accept();
        ASSERT_TRUE(dialog->choosingTime());
        dialog->timeEdit()->setTime(c.at);
        const int before = steps();
        dialog->accept();
        // The day and time count as local time. In UTC, 1998-03-14 14:05 would be stored as
        // 889884300.
        const QDateTime picked(c.day, c.at, Qt::LocalTime);
        EXPECT_EQ(record().timestamp, picked.toSecsSinceEpoch());
        EXPECT_EQ(TimeRibbonModelEX::getDateTime(record()), picked);
        clock.advance(200);
        EXPECT_EQ(steps(), before + 1);
        QCoreApplication::processEvents();
    }
}

TEST_F(TimePanelTest, CancellingEitherPickerChangesNothing)
{
    const TimeRibbonModel start = record();
    const int before = steps();
    panel->setCustomTime();
    ASSERT_TRUE(picker());
    // Another day is selected first, so that cancelling has something to discard.
    picker()->calendar()->setSelectedDate(QDate(2020, 5, 5));
    picker()->reject();
    QCoreApplication::processEvents();
    panel->setCustomTime();
    picker()->accept();
    picker()->reject(); // at the time of day
    // Waits past the recording delay, so a step left pending by either cancel would show up in the
    // count.
    clock.advance(200);
    EXPECT_EQ(record(), start);
    EXPECT_EQ(steps(), before);
}

} // namespace
