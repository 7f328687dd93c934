/*
 * Opens a label in the tab workspace and shows its board, so tests can inspect what the canvas
 * draws. open() has to come before drawn(), as there is no board until then.
 */
#include "support/editor_board_fixture.h"

#include "pages/edit/label_board/label_board.h"
#include "pages/edit/models/model_transform_tool.h"

#include <QCoreApplication>

TemplateModel boardLabel(const QString& name, double widthMm, double heightMm, const QList<EditRibbonBaseModel>& elements)
{
    TemplateModel label = makeTemplateModel(name);
    label.width = widthMm;
    label.height = heightMm;
    label.rotation = 0;
    label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(elements);
    return label;
}

// The board goes before its tab is closed, and the clock then runs on for a second to fire timers
// still pending. The model is null if open() was never called.
EditorBoardFixture::~EditorBoardFixture()
{
    board.reset();
    if (model)
        tabs.closeEditoBoard(model->templateModel().localUUID);
    clock.advance(1000);
}

void EditorBoardFixture::open(const TemplateModel& label, QSize size)
{
    // The home callbacks are in place before the label is added.
    tabs.homeSize = [size] { return QSizeF(size); };
    tabs.showHome = [](bool) {};
    tabs.addEditorModel(label);
    clock.advance(1000);
    model = tabs.boards().back();
    board = std::make_unique<EditorBoard>(model);
    board->resize(size);
    board->show();
    QCoreApplication::processEvents();
}

const RibbonBoardElement* EditorBoardFixture::drawn(int tag) const
{
    // A matching tag on an element of another type also gives null, through the cast.
    for (const auto& element : board->canvas()->labelBoard()->scene().elements)
        if (element && element->tag() == tag)
            return dynamic_cast<const RibbonBoardElement*>(element.get());
    return nullptr;
}
