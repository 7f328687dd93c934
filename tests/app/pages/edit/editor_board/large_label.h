#pragma once
// A label of many rectangles in a grid, opened through the application's workspace and shown
// on its editor board (1600 × 1000, at the fit zoom), for the board's large-label tests and its
// benchmark.
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "support/fake_clock.h"

#include <functional>
#include <memory>

// `count` rectangles over a label of that size, row by row.
TemplateModel largeTemplate(int count, double widthMM = 150, double heightMM = 100);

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
