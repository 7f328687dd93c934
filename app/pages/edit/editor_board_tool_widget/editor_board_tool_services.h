#pragma once
// What the editor's bars need of the dialogs and commands that other parts of the editor
// provide: the picture, clip-art and frame pickers, the spreadsheet flows of the tab, the
// spreadsheet binding of the panels, and the layer and alignment commands. An unset service
// does nothing.
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "pages/edit/widget/ribbon_control_tool/excel_binding_services.h"

#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>

class EditAllRibbon;

// One command of the layer bar on the selected tags; it moves or reorders the elements and
// records its own undo step.
using LayerCommand = std::function<void(EditAllRibbon& list, const QList<int>& tags)>;

struct LayerCommands {
    LayerCommand moveToLeft;
    LayerCommand moveToHorizontalCenter;
    LayerCommand moveToRight;
    LayerCommand moveToTop;
    LayerCommand moveToVerticalCenter;
    LayerCommand moveToBottom;
    LayerCommand horizontalDivideLayer;
    LayerCommand verticalDivideLayer;
    LayerCommand moveLayerTop;
    LayerCommand moveLayerBottom;
    LayerCommand moveLayerUp;
    LayerCommand moveLayerDown;
};

struct EditorBoardToolServices {
    // The material picker for the label; `picked` gets the picture's path or address and its
    // pixel size. Closed without a pick, nothing is called.
    std::function<void(const QString& localUUID, std::function<void(const QString& path, const QSizeF& pixels)> picked)>
        imageMaterialDialog;
    // The clip-art picker for the label's printer; `picked` gets the picture's address.
    std::function<void(const QString& device, std::function<void(const QString& address)> picked)> resourceDialog;
    // The frame picker; `picked` gets the address and the pixel size (0 × 0 when unknown).
    std::function<void(const QString& device, std::function<void(const QString& address, const QSizeF& pixels)> picked)>
        frameDialog;

    // The tab's spreadsheet flows: import a data source, edit the binding of the current one
    // (its source, the new-import flag and a snapshot of the document with the element list),
    // and unbind after asking.
    std::function<void()> showImportExcelDialog;
    std::function<void(const ExcelRibbonModel& source, bool isNew, const TemplateModel& snapshot)> showEditExcelDialog;
    std::function<void()> unbindExcelDialog;

    ExcelBindingServices excel;
    LayerCommands layer;
};
