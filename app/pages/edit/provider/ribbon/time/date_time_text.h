#pragma once
// The text of a date-and-time element: its moment in the date pattern, one space, the moment
// in the time pattern, in local time.
#include "pages/edit/models/ribbon/time_ribbon_model.h"

#include <QString>

namespace DateTimeText {

// Moments are limited to ±8.64 × 10^15 ms from 1970, the range of a calendar date.
inline constexpr qint64 kMaxMomentMs = 8'640'000'000'000'000;

// The timestamp counts seconds when its magnitude is below 10^11, else milliseconds (the
// document model's rule). A pattern value that no member carries leaves its part empty, and a
// moment outside the range makes the whole text empty; both are logged, never raised.
QString getFormatDateString(const TimeRibbonModel& model);

} // namespace DateTimeText
