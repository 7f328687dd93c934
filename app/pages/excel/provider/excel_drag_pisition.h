#pragma once
// The scroll offsets of one sheet table, in design units.
#include "pages/edit/provider/board_lt_model.h"
#include "shared/state/family.h"
#include "shared/state/qt_hash.h"

#include <QString>

class ExcelDragPisition : public state::Holder<BoardLTModel> {
public:
    void updateX(double offset);
    void updateY(double offset);

protected:
    BoardLTModel build() override { return {}; }
};

using ExcelDragPisitionFamily = state::Family<QString, ExcelDragPisition, state::QtHash<QString>>;
// Keyed by a table's own identifier; a holder goes when its table does.
ExcelDragPisitionFamily& excelDragPisitionProvider();
