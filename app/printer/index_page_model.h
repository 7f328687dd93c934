#pragma once
// The print panel's range state: copies, the label shown in the preview, the jobs sent by the
// running print, and the kind and label numbers of the print range.
#include "printer/print_range_type.h"

#include <QList>

#include <optional>

struct IndexPageModel {
    int page = 1;          // copies, 1 or more
    int index = 1;         // label number shown in the preview
    int currentIndex = 1;  // jobs sent by the running print
    PrintRangeType printRangeType = PrintRangeType::all;
    QList<int> printRangeIndexs;  // range start … range end, ascending

    IndexPageModel copyWith(std::optional<int> page_ = {}, std::optional<int> index_ = {},
                            std::optional<int> currentIndex_ = {}, std::optional<PrintRangeType> type_ = {},
                            std::optional<QList<int>> indexs_ = {}) const
    {
        return {page_.value_or(page), index_.value_or(index), currentIndex_.value_or(currentIndex),
                type_.value_or(printRangeType), indexs_.value_or(printRangeIndexs)};
    }
    bool operator==(const IndexPageModel&) const = default;
};
