#pragma once
// The date picker followed by the time-of-day picker of the date panel: Qt's calendar, then
// its time field, in one modal dialog. The pick is that day at that hour and minute, local
// time; cancelling either step gives nothing.
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QTime>

#include <functional>
#include <optional>

class QCalendarWidget;
class QStackedLayout;
class QTimeEdit;

class DateTimePickerDialog : public QDialog {
    Q_OBJECT
public:
    struct Range {
        QDate first;
        QDate initial;
        QDate last;
        QTime initialTime;
    };
    using Picked = std::function<void(std::optional<QDateTime>)>;

    // Opens the dialog over `parent`; `picked` runs once, when it closes.
    static DateTimePickerDialog* pick(QWidget* parent, const Range& range, Picked picked);

    QCalendarWidget* calendar() const { return m_calendar; }
    QTimeEdit* timeEdit() const { return m_time; }
    // True while the time of day is being chosen.
    bool choosingTime() const;

    // Confirms the current step: the date leads on to the time, the time ends the pick.
    void accept() override;
    void reject() override;

private:
    DateTimePickerDialog(const Range& range, Picked picked, QWidget* parent);
    void finish(std::optional<QDateTime> result);

    Picked m_picked;
    QCalendarWidget* m_calendar = nullptr;
    QTimeEdit* m_time = nullptr;
    QStackedLayout* m_steps = nullptr;
};
