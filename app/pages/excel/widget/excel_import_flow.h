#pragma once
// The import road that the editor's spreadsheet commands start: the chooser, then the import
// dialog for the chosen file, back to the chooser on "previous step", and the prepared data
// source handed on once the import dialog has closed.
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"

#include <QObject>

#include <functional>

namespace ExcelImportFlow {

// Waits between one dialog closing and the next one opening.
inline constexpr qint64 kImportAfterChoiceMs = 500;
inline constexpr qint64 kBindAfterImportMs = 400;
inline constexpr qint64 kChooserAfterBackMs = 300;

// Opens the chooser; `onImported` runs 400 ms after the import dialog was confirmed, unless
// `guard` (the editor tab) is gone by then. Closing any dialog ends the road.
void showImportExcelDialog(QObject* guard, std::function<void(const ExcelRibbonModel&)> onImported);

} // namespace ExcelImportFlow
