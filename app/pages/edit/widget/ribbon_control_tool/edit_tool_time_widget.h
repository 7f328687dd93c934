#pragma once
// The property panel of one selected date-and-time element: the current or a fixed moment, the
// fixed moment itself, the date and time patterns, then the shared typographic controls.
#include "shared/state/subscription.h"
#include "widget/arrow_list_button.h"

#include <QPointer>
#include <QScrollArea>

#include <memory>

class EditAllRibbon;
class EditRibbonBaseWidget;
class EditTimeRibbontWidget;
class SegmentSwitch;
class QVBoxLayout;

class EditToolTimeWidget : public QScrollArea {
    Q_OBJECT
public:
    // Shown in every language: the date and the time pattern cannot both be none.
    static const QString kBothNoneToast;
    static constexpr int kPickRangeDays = 10000;

    EditToolTimeWidget(std::shared_ptr<EditTimeRibbontWidget> view, std::shared_ptr<EditAllRibbon> list,
                       QWidget* parent = nullptr);
    ~EditToolTimeWidget() override;

    SegmentSwitch* timeTypeSwitch() const { return m_type; }
    // The "Set Custom Time" button; null while the element stands for the current time.
    QWidget* customTimeButton() const { return m_custom; }
    ArrowListButton* timePatternButton() const { return m_timePattern; }
    ArrowListButton* datePatternButton() const { return m_datePattern; }

    void chooseTimeType(bool realTime);
    // The entries in list order: the thirteen date patterns, the five time patterns.
    void chooseDatePattern(int index);
    void chooseTimePattern(int index);
    void setCustomTime();

private:
    void showModel();
    void remeasureAndRecord();

    std::shared_ptr<EditTimeRibbontWidget> m_view;
    std::shared_ptr<EditAllRibbon> m_list;
    SegmentSwitch* m_type = nullptr;
    QVBoxLayout* m_customSlot = nullptr;
    QPointer<QWidget> m_custom;
    QVBoxLayout* m_patternSlot = nullptr;
    QPointer<ArrowListButton> m_timePattern;
    QPointer<ArrowListButton> m_datePattern;
    int m_shownDate = -1;
    int m_shownTime = -1;
    state::Subscription m_watch;
};

// The date and time panel of `view`; an empty box when the view is not a date-and-time element's.
QWidget* editTimeToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view, const std::shared_ptr<EditAllRibbon>& list,
                            QWidget* parent = nullptr);
