// Opens a 50 × 30 mm label with a text, a shape and a barcode, shows its editor page with the
// text element selected and its panel, and saves a grab of it to the path given as argument.
#include "pages/edit/editor_board_tool_widget/editor_page.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "l10n/localize.h"

#include "common/clock/timer.h"

#include <QApplication>

// The page, the board and the output path are all locals here, so the timer callbacks below may
// hold them by reference: they run only inside app.exec(), before this function returns.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Localize::load(LocaleId(QStringLiteral("en")));
    RibbonViewModels::registerAll();
    // The argument is decoded in the system's locale, and the default name is relative to the
    // working directory.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("editor_page.png");
    const QSize window(1400, 900);

    auto& tabs = *editAllEditorBoardViewModelProvider().read();
    // No home window exists here, so its size is given as the page's own and a request to show it
    // does nothing.
    tabs.homeSize = [window] { return QSizeF(window); };
    tabs.showHome = [](bool) {};
    TemplateModel label = makeTemplateModel(QStringLiteral("screenshot"));
    label.width = 50;
    label.height = 30;
    label.rotation = 90;
    BarcodeRibbonModel code = makeBarcodeModel();
    code.x = 28;
    code.y = 16;
    code.width = 20;
    code.height = 10;
    // The number after each JSON text is the element's kind: 1 text, 9 shape, 2 barcode. The text
    // comes first because the callback below selects by position.
    label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson({
        ribbonTransformTool().makeBaseModel(
            QStringLiteral(R"({"x":3,"y":3,"width":40,"height":6,"fontSize":4,"isBold":true,"content":"Fresh basil"})"), 1),
        ribbonTransformTool().makeBaseModel(QStringLiteral(R"({"x":3,"y":14,"width":20,"height":12,"rotation":0,"shape":5})"), 9),
        ribbonTransformTool().makeBaseModel(barcodeRibbonModelToJson(code), 2),
    });
    tabs.addEditorModel(label);
    // The board just added is the last in the list.
    const auto model = tabs.boards().back();

    EditorPage page(model, {});
    page.setWindowTitle(QStringLiteral("Editor"));
    page.resize(window);
    page.show();

    // Both delays count from here. The selection at 300 ms leaves 500 ms for the panel to be built
    // before the grab at 800 ms.
    runAfter(&page, 300, [&] {
        auto list = model->allRibbonProvider;
        list->updateTapRibbonUI({list->getLastState().at(0)});
    });
    runAfter(&page, 800, [&] {
        page.grab().save(out);
        app.quit();
    });
    const int result = app.exec();
    // The board is closed only after the event loop has ended, when no callback can use it.
    tabs.closeEditoBoard(label.localUUID);
    return result;
}
