#pragma once
// A label of many rectangles in a grid, opened through the application's workspace and shown
// on its editor board (1600 × 1000, at the fit zoom), for the board's large-label tests and its
// benchmark; and the other large labels a user may store: many texts, many kinds.
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "support/fake_clock.h"

#include <functional>
#include <memory>

// `count` rectangles over a label of that size, row by row.
TemplateModel largeTemplate(int count, double widthMM = 150, double heightMM = 100);
// `count` texts "T0", "T1", … in the default font and frame, all in one place.
TemplateModel stackedTextsTemplate(int count);
// `count` texts in the default font, each in its own cell of a grid over the label.
TemplateModel textGridTemplate(int count, double widthMM = 200, double heightMM = 150);
// `count` elements of mixed kinds in a grid: texts, Code 128 and QR codes, shapes, lines,
// pictures of the files `pictures` (in turn) and one table.
TemplateModel mixedTemplate(int count, const QStringList& pictures, double widthMM = 200, double heightMM = 150);

struct LargeLabel {
    // The widget that shows the tab's board (the board alone when none is given).
    using Host = std::function<std::unique_ptr<QWidget>(std::shared_ptr<EditorBoardModel>)>;

    // largeTemplate(count, widthMM, heightMM) opened in the workspace.
    explicit LargeLabel(int count, double widthMM = 150, double heightMM = 100, const Host& host = {});
    ~LargeLabel();

    EditAllRibbon& list() const { return *model->allRibbonProvider; }
    // Selects `count` elements spread evenly over the label.
    void select(int count);
    EditRibbonViews selectedViews() const;

    FakeClock clock;
    EditAllEditorBoardViewModel& tabs;
    std::shared_ptr<EditorBoardModel> model;
    // The shown widget, 1600 × 1000, and the board in it.
    std::unique_ptr<QWidget> window;
    EditorBoard* board = nullptr;
};
