#pragma once
// A label opened through the editor workspace on the real editor board, closed again when the
// test ends.
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "support/fake_clock.h"

#include <QList>
#include <QSize>

#include <gtest/gtest.h>

#include <memory>

// An unturned `widthMm` × `heightMm` label holding `elements`.
TemplateModel boardLabel(const QString& name, double widthMm, double heightMm,
                         const QList<EditRibbonBaseModel>& elements = {});

class EditorBoardFixture : public ::testing::Test {
protected:
    ~EditorBoardFixture() override;

    // Opens `label` as a new tab and shows its board at `size`, the home area's size as well.
    void open(const TemplateModel& label, QSize size);
    // The board's drawing of the element `tag`; null when it draws none.
    const RibbonBoardElement* drawn(int tag) const;

    FakeClock clock;
    EditAllEditorBoardViewModel tabs;
    std::shared_ptr<EditorBoardModel> model;
    std::unique_ptr<EditorBoard> board;
};
