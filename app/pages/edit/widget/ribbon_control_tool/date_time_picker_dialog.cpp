/*
 * Asks for a date and then a time in one dialog, with the two steps as stacked pages. accept moves
 * from the calendar to the time field and closes the dialog on the second step, while reject
 * closes it from either. Both report through finish.
 */
#include "pages/edit/widget/ribbon_control_tool/date_time_picker_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QStackedLayout>
#include <QTimeEdit>
#include <QVBoxLayout>

DateTimePickerDialog* DateTimePickerDialog::pick(QWidget* parent, const Range& range, Picked picked)
{
    auto* dialog = new DateTimePickerDialog(range, std::move(picked), parent);
    // The dialog deletes itself on closing, so the returned pointer is good just until then. open
    // does not wait; the result arrives through the callback.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

DateTimePickerDialog::DateTimePickerDialog(const Range& range, Picked picked, QWidget* parent)
    : QDialog(parent)
    , m_picked(std::move(picked))
{
    setModal(true);
    auto* column = new QVBoxLayout(this);
    m_steps = new QStackedLayout;
    m_calendar = new QCalendarWidget(this);
    // Set before the selection, as the calendar keeps the selected date within its range.
    m_calendar->setDateRange(range.first, range.last);
    m_calendar->setSelectedDate(range.initial);
    // Enter or a double click on a day takes that day, as the OK button does; the calendar
    // itself keeps those keys from the dialog.
    connect(m_calendar, &QCalendarWidget::activated, this, &DateTimePickerDialog::accept);
    m_steps->addWidget(m_calendar);
    m_time = new QTimeEdit(range.initialTime, this);
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_steps->addWidget(m_time);
    column->addLayout(m_steps);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DateTimePickerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DateTimePickerDialog::reject);
    column->addWidget(buttons);
}

bool DateTimePickerDialog::choosingTime() const
{
    return m_steps->currentWidget() == m_time;
}

void DateTimePickerDialog::accept()
{
    if (!choosingTime()) {
        m_steps->setCurrentWidget(m_time);
        m_time->setFocus();
        return;
    }
    const QTime time = m_time->time();
    // Built from hour and minute alone, so 14:05:37 becomes 14:05:00.
    finish(QDateTime(m_calendar->selectedDate(), QTime(time.hour(), time.minute()), Qt::LocalTime));
    QDialog::accept();
}

void DateTimePickerDialog::reject()
{
    finish(std::nullopt);
    QDialog::reject();
}

void DateTimePickerDialog::finish(std::optional<QDateTime> result)
{
    // The member is emptied before the call, so a callback that leads back to accept or reject is
    // not run twice. An empty callback is skipped.
    if (Picked picked = std::exchange(m_picked, {}))
        picked(std::move(result));
}
