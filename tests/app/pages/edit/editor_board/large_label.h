#pragma once
// A label of many rectangles in a grid, opened through the application's workspace and shown
// on its editor board (1600 × 1000, at the fit zoom), for the board's large-label tests and its
// benchmark.
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "support/fake_clock.h"

#include <memory>

struct LargeLabel {
    // `count` rectangles over a 150 × 100 mm label, row by row.
    explicit LargeLabel(int count, double widthMM = 150, double heightMM = 100);
    ~LargeLabel();

    EditAllRibbon& list() const { return *model->allRibbonProvider; }
    // Selects `count` elements spread evenly over the label.
    void select(int count);
    EditRibbonViews selectedViews() const;

    FakeClock clock;
    EditAllEditorBoardViewModel& tabs;
    std::shared_ptr<EditorBoardModel> model;
    std::unique_ptr<EditorBoard> board;
};
