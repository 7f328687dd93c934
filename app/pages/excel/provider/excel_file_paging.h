#pragma once
// Where the chooser's paged file list stands: a page under way, whether another may follow,
// and why the last page failed.
#include "shared/state/holder.h"

#include <QString>

#include <optional>

struct ExcelFilePagingState {
    bool loading = false;
    bool hasNextPage = true;
    std::optional<QString> error;
    bool operator==(const ExcelFilePagingState&) const = default;
};

class ExcelFilePaging : public state::Holder<ExcelFilePagingState> {
protected:
    ExcelFilePagingState build() override { return {}; }
};
