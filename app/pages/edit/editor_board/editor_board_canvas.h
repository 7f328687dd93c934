#pragma once
// The canvas of an editor board: the label board at the board position and zoom on a light grey
// ground, a millimetre ruler above and beside the label, and scroll bars while the zoomed label
// is too large for an axis. Alt+wheel moves the board up and down. The label opens fitted to the
// canvas's first size; later sizes keep the zoom.
#include "pages/edit/editor_board/editor_board_holders.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/widget/board_widget/adaptive_scrollbar.h"
#include "pages/edit/widget/board_widget/ruler_widget.h"

#include <QWidget>

#include <optional>
#include <vector>

class EditorBoardCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kGround = 0xFFEBEBEB;

    struct RulerPlacement {
        QRectF box;
        RluerModel model;
        double length = 0;
    };

    EditorBoardCanvas(std::shared_ptr<EditorBoardHolders> holders, LabelBoard::Args boardArgs, QWidget* parent = nullptr);

    LabelBoard* labelBoard() const { return m_board; }
    RulerWidget* topRuler() const { return m_topRuler; }
    RulerWidget* leftRuler() const { return m_leftRuler; }
    AdaptiveScrollbar* horizontalBar() const { return m_horizontal; }
    AdaptiveScrollbar* verticalBar() const { return m_vertical; }

    // The frame of the one selected element (board pixels), or none: the rulers mark its extent.
    void setSelectionFrame(const std::optional<QRectF>& frame);

    // Where the board stands: the position, or the centre of the canvas while still centred.
    QPointF boardPoint() const;
    RulerPlacement topRulerPlacement() const;
    RulerPlacement leftRulerPlacement() const;
    ScrollControllerModel horizontalModel() const;
    ScrollControllerModel verticalModel() const;

signals:
    // The label board was placed again (zoom, position, size or document changed).
    void boardPlaced();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void relayout();
    void placeRulers();

    std::shared_ptr<EditorBoardHolders> m_holders;
    RluerModel m_rulerModel;
    // The label was fitted to this canvas's first size.
    bool m_fitted = false;
    std::optional<QRectF> m_selection;
    LabelBoard* m_board = nullptr;
    RulerWidget* m_topRuler = nullptr;
    RulerWidget* m_leftRuler = nullptr;
    AdaptiveScrollbar* m_horizontal = nullptr;
    AdaptiveScrollbar* m_vertical = nullptr;
    std::vector<state::Subscription> m_watches;
};
