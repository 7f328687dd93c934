// Shows the editor canvas of an open 50 × 30 mm label with grid, rulers, guides, scroll bars and
// a few elements in a plain window, and saves a grab of it to the path given as argument.
#include "label_board/sample_elements.h"
#include "pages/edit/editor_board/editor_board_canvas.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/provider/board/drag_select_borad_vm.h"
#include "pages/edit/provider/board/edit_grid_label_show.h"

#include "common/clock/timer.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("editor_board.png");

    TemplateModel model;
    model.width = 50;
    model.height = 30;
    model.localUUID = QStringLiteral("screenshot");
    auto holders = std::make_shared<EditorBoardHolders>();
    holders->document = std::make_shared<EditTemplateViewModel>(model);
    holders->zoom = std::make_shared<EditorBoardZoom>(EditorBoardZoomKey{QStringLiteral("z"), 1});
    holders->position = std::make_shared<EditBoardPisition>(EditBoardPisitionKey{QStringLiteral("p"), 0, 0});

    QWidget window;
    window.setWindowTitle(QStringLiteral("Editor board"));
    window.resize(1000, 640);
    auto* canvas = new EditorBoardCanvas(holders, LabelBoard::Args{}, &window);
    canvas->setGeometry(window.rect());
    holders->boardConstraints = window.size();

    state::Subscription grid = editGridLabelShowProvider().watch(model.localUUID, [](bool) {});
    editGridLabelShowProvider().read(model.localUUID)->toggle();
    state::Subscription band = dragSelectBoradVMProvider().watch([](const DragModel&) {});

    // Zoomed in just far enough that both axes scroll (above 2.25 for this window).
    holders->zoom->baseZoom = EditorBoardEX::fitScale(*holders, holders->boardConstraints);
    EditorBoardEX::zoomTemplate(*holders, 2.3);

    const QRectF label = holders->document->getLabelBgRect();
    const auto at = [&](double x, double y, double w, double h) { return QRectF(label.x() + x, label.y() + y, w, h); };
    canvas->labelBoard()->setElements({
        std::make_shared<SampleElement>(0, SampleElement::Kind::Text, at(20, 16, 220, 40), 0, QStringLiteral("Quorventa 50×30")),
        std::make_shared<SampleElement>(1, SampleElement::Kind::Rect, at(20, 80, 120, 70)),
        std::make_shared<SampleElement>(2, SampleElement::Kind::Circle, at(160, 80, 70, 70)),
        std::make_shared<SampleElement>(3, SampleElement::Kind::Line, at(20, 168, 220, 16)),
        std::make_shared<SampleElement>(4, SampleElement::Kind::Frame, at(250, 40, 130, 40)),
        std::make_shared<SampleElement>(5, SampleElement::Kind::Rect, at(260, 110, 100, 100), 90),
    });
    // A guide through the circle's centre and the top edge of the rectangle.
    canvas->labelBoard()->setGuides({GuideSegments{QLineF(label.x() + 195, label.y(), label.x() + 195, label.bottom()),
                                                   QLineF(label.x(), label.y() + 80, label.right(), label.y() + 80)}});
    canvas->setSelectionFrame(at(160, 80, 70, 70));
    dragSelectBoradVMProvider().read()->updateStart(QPointF(label.x() + 240, label.y() + 150));
    dragSelectBoradVMProvider().read()->updatecurrentPosition(QPointF(label.x() + 390, label.y() + 225));
    window.show();

    runAfter(&window, 300, [&] {
        window.grab().save(out);
        app.quit();
    });
    return app.exec();
}
