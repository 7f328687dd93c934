#pragma once
// Whether a spreadsheet column's values suit an element kind on the rows that print: every value a
// barcode symbology can encode, no empty value for a 2-D code; any column suits a text.
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "pages/edit/provider/excel/bind_data_type_model.h"

#include <QString>

#include <optional>

namespace ExcelBindCheck {

// The first printing row whose value the kind cannot show.
struct Misfit {
    qint64 row = 0;  // 1-based, as the sheet numbers its rows
    QString value;
    bool operator==(const Misfit&) const = default;
};

// The first misfit among the cells of the column in the rows the print fills (one per chosen
// data row, label 1 first); none when every one of them suits the kind.
std::optional<Misfit> firstMisfit(const ExcelRibbonModel& source, qint64 column, RibbonType type, int code);
// The first of those cells that is empty.
std::optional<Misfit> firstEmpty(const ExcelRibbonModel& source, qint64 column);
// What the user is told of a misfit: the row and its value.
QString misfitText(const Misfit& misfit);
// The chooser's text for a kind: its title and, for codes, " / " and the symbology's name.
QString kindLabel(RibbonType type, int code);

} // namespace ExcelBindCheck
