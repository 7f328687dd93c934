#pragma once
// The editor's spreadsheet road through the real program: a file the user added to the program
// earlier, and the add bar's import from the chooser through the import dialog to the binding
// dialog, whose confirmation puts the bound elements on the label.
#include "app/journeys/journey_app.h"

#include <QString>
#include <QWidget>

class ExcelBindDataWidget;
class ExcelDataImportWidget;

namespace SpreadsheetJourney {

// The visible widget of that kind in the window, the newest when there are several.
template <class T>
T* shown(QWidget& window)
{
    JourneyApp::settle();
    T* found = nullptr;
    for (T* candidate : window.findChildren<T*>())
        if (candidate->isVisibleTo(&window))
            found = candidate;
    return found;
}

// The folder the program keeps its spreadsheets in; a file written there is listed by `list`.
QString folder();
// Lists the file of that name in the folder as one the user added.
void list(JourneyApp& app, const QString& name);

// The open label's add bar: its spreadsheet button → the chooser → a double tap on `file` → the
// import dialog, once the file is read and its rows chosen; null (and a failure) where the road
// stops.
void openImport(JourneyApp& app, const QString& file, ExcelDataImportWidget*& import);
// The import's OK → the binding dialog; null (and a failure) when it does not come.
void confirmImport(JourneyApp& app, ExcelDataImportWidget& import, ExcelBindDataWidget*& bind);

// The open label's add bar: its spreadsheet button → the chooser → a double tap on `file` → the
// import's OK once the file is read → the binding dialog, in which column A becomes a new text
// and, with `codeColumn`, column B a new Code 128 → OK. Fails the test where the road stops.
void importAndBind(JourneyApp& app, const QString& file, bool codeColumn);

} // namespace SpreadsheetJourney
