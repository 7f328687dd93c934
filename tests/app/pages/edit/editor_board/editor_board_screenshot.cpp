// Opens a 50 × 30 mm label with a few elements through the workspace, shows its editor board with
// grid, rulers, guides, scroll bars, the printable area of its printer and a text bound to a
// spreadsheet column selected in a plain window, and saves a grab of it to the path given as
// argument.
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/board/drag_select_borad_vm.h"
#include "pages/edit/provider/board/edit_grid_label_show.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include "common/clock/timer.h"

#include <QApplication>

namespace {

EditRibbonBaseModel element(int type, const QString& data)
{
    return ribbonTransformTool().makeBaseModel(data, type);
}

QString frame(double x, double y, double w, double h)
{
    return QStringLiteral(R"("x":%1,"y":%2,"width":%3,"height":%4,"rotation":0)").arg(x).arg(y).arg(w).arg(h);
}

template <typename Model>
Model placed(Model m, double x, double y, double w, double h)
{
    m.x = x;
    m.y = y;
    m.width = w;
    m.height = h;
    return m;
}

EditRibbonBaseModel line(double x, double y, double w, double h)
{
    return element(10, lineRibbonModelToJson(placed(makeLineModel(), x, y, w, h)));
}

EditRibbonBaseModel barcode(double x, double y, double w, double h)
{
    BarcodeRibbonModel m = placed(makeBarcodeModel(), x, y, w, h);
    m.content = QStringLiteral("123456");
    return element(2, barcodeRibbonModelToJson(m));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Every kind drawn by its own renderer, as the program does.
    RibbonViewModels::registerAll();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("editor_board.png");
    const QSize window(1400, 900);

    auto& tabs = *editAllEditorBoardViewModelProvider().read();
    tabs.homeSize = [window] { return QSizeF(window); };
    tabs.showHome = [](bool) {};
    // A printer that loses 6 mm at each end of the label's width.
    PrinterInfoModel printer;
    printer.deviceName = QStringLiteral("Screenshot-30");
    printer.maxWidth = 30;
    printer.effectivePrintingHeightUnit = QStringLiteral("mm");
    printer.effectivePrintingHeightValue = 12;
    printerCatalogueLookup().catalogue = [printer] { return QList<PrinterInfoModel>{printer}; };
    TemplateModel label = makeTemplateModel(QStringLiteral("screenshot"));
    label.width = 50;
    label.height = 30;
    label.rotation = 0;
    label.device = printer.deviceName;
    label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson({
        element(1, QStringLiteral(R"({%1,"content":"Quorventa 50×30","excelFileName":"rows.csv","excelColumnName":"name"})")
                       .arg(frame(4, 2, 30, 5))),
        element(9, QStringLiteral(R"({%1,"shape":5})").arg(frame(2, 10, 15, 9))),
        element(9, QStringLiteral(R"({%1,"shape":5})").arg(frame(20, 10, 9, 9))),
        line(2, 22, 27, 2),
        barcode(32, 10, 16, 8),
    });
    tabs.addEditorModel(label);
    const auto model = tabs.boards().back();

    EditorBoard board(model);
    board.setWindowTitle(QStringLiteral("Editor board"));
    board.resize(window);
    board.show();

    state::Subscription grid = editGridLabelShowProvider().watch(label.localUUID, [](bool) {});
    editGridLabelShowProvider().read(label.localUUID)->toggle();
    state::Subscription band = dragSelectBoradVMProvider().watch([](const DragModel&) {});

    runAfter(&board, 300, [&] {
        // Zoomed in just far enough that both axes scroll.
        EditorBoardHolders& holders = board.holders();
        const QSizeF area = holders.boardConstraints;
        const QSizeF dots = holders.document->getLabelSize();
        const double zoom = std::max((area.width() - 98) / dots.width(), (area.height() - 98) / dots.height());
        EditorBoardEX::zoomTemplate(holders, std::min(zoom, holders.zoom->maxZoom()));

        const QRectF labelRect = holders.document->getLabelBgRect();
        auto list = model->allRibbonProvider;
        list->updateTapRibbonUI({list->getLastState().at(0)});
        // A guide through the circle's centre and along the top edge of the shapes.
        board.canvas()->labelBoard()->setGuides(
            {GuideSegments{QLineF(labelRect.x() + 196, labelRect.y(), labelRect.x() + 196, labelRect.bottom()),
                           QLineF(labelRect.x(), labelRect.y() + 80, labelRect.right(), labelRect.y() + 80)}});
        dragSelectBoradVMProvider().read()->updateStart(QPointF(labelRect.x() + 250, labelRect.y() + 120));
        dragSelectBoradVMProvider().read()->updatecurrentPosition(QPointF(labelRect.x() + 390, labelRect.y() + 225));
    });
    runAfter(&board, 600, [&] {
        board.grab().save(out);
        app.quit();
    });
    const int result = app.exec();
    tabs.closeEditoBoard(label.localUUID);
    return result;
}
