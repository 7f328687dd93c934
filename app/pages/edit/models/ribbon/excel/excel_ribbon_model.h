#pragma once
// The spreadsheet element of a label: which file, sheet, header flag and data rows; while the label
// is open it also carries the parsed sheets and some view state, none of which is stored.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/ribbon/excel/excel_sheet_model.h"

#include <QList>
#include <QString>

#include <optional>

struct ExcelRibbonModel {
    QString fileName;
    QList<qint64> seletedIndexs;  // sheet rows chosen as data rows
    QString sheetName;
    bool firstRowSelected = true;  // the first row is a header
    QString md5;
    std::optional<QString> filePath;  // local copy the sheets were read from
    QList<ExcelSheetModel> sheetModelList;
    QString ribbonUUID;
    bool err = false;
    QString searchWord;
    QString reload;
    // A sheet of the file held text past the columns a sheet may bring; that text was dropped.
    bool columnsCut = false;

    Json toJson() const;
    static ModelResult<ExcelRibbonModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"fileName", fileName},
                          NamedField{"seletedIndexs", seletedIndexs},
                          NamedField{"sheetName", sheetName},
                          NamedField{"firstRowSelected", firstRowSelected},
                          NamedField{"md5", md5},
                          NamedField{"filePath", filePath},
                          NamedField{"sheetModelList", sheetModelList},
                          NamedField{"ribbonUUID", ribbonUUID},
                          NamedField{"err", err},
                          NamedField{"searchWord", searchWord},
                          NamedField{"reload", reload},
                          NamedField{"columnsCut", columnsCut}};
    }
    QV_RECORD_MEMBERS(ExcelRibbonModel)
};

namespace ExcelRibbonModelEX {

// The first sheet whose name equals sheetName, or nothing.
std::optional<ExcelSheetModel> getExcelSelectSheetModel(const ExcelRibbonModel& model);
// The cells of a column over every row of the selected sheet, without the first one when the
// first row is a header.
QList<ExcelCellModel> getColumList(const ExcelRibbonModel& model, qint64 column);
// The cell of chosen row `index` (row 0 of the sheet, then the selected rows in sheet order), by
// column number, else by column letters; the empty cell when nothing matches.
ExcelCellModel getExcelRowModel(const ExcelRibbonModel& model, std::optional<qint64> column,
                                const std::optional<QString>& columCoordinate, qint64 index);

} // namespace ExcelRibbonModelEX

QString excelRibbonModelToJson(const ExcelRibbonModel& model);
// The text must hold a JSON object: a format error for text that is not JSON, a type error else.
ModelResult<ExcelRibbonModel> excelRibbonModelFromJson(const QString& text);
