#pragma once
// The frame of one element on the label board: it lies over the element's box with a margin of
// half a handle on each side and turns pointer input into editor commands. A click selects (Ctrl
// adds or removes), two clicks within 200 ms start in-place editing, a drag moves the selection
// and records one undo step at its release, and a secondary click on a selected element opens its
// context menu. It draws the guide highlight and, while selected, the handle layer; while the
// element is edited in place it holds the in-place editor over the element.
#include "common/clock/timer.h"
#include "pages/edit/editor_board/double_input_widget.h"
#include "pages/edit/editor_board/element_frame_context.h"
#include "pages/edit/editor_board/ges_drag_dot_board_widget.h"
#include "shared/state/subscription.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class EditRibbonLocaltionWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kClickWindowMs = 200;

    EditRibbonLocaltionWidget(std::shared_ptr<EditRibbonBaseWidget> view, std::shared_ptr<ElementFrameContext> context,
                              QWidget* parent);
    ~EditRibbonLocaltionWidget() override;

    // The frame box in board units: the element's box grown by half of `pointSize` / `zoom` on
    // each side, or for a measured arc text its arc rectangle centred on that box.
    static QRectF frameBox(const EditRibbonLocationModel& frame, const CombinedModel& summary, const QRectF& arcRect,
                           double zoom, double pointSize);

    const std::shared_ptr<EditRibbonBaseWidget>& view() const { return m_view; }
    // Follows the element's frame, the zoom and the board's position. A step that keeps the
    // frame's size, the selection and the element's handle rules only moves the frame.
    void place();
    // In a gesture, editing in place or showing its menu: the board keeps this frame.
    bool isBusy() const;
    QRectF displayedRect() const { return m_displayedRect; }
    bool isSelected() const;
    const GesDragDotBoardWidget& handleLayer() const { return *m_handles; }
    DoubleInputWidget* doubleInput() const { return m_editor; }
    QMenu* contextMenu() const { return m_menu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The element's box in this widget's pixels.
    QRectF elementRect() const;
    bool controlHeld(Qt::KeyboardModifiers modifiers) const;
    // A point of this frame (board units) relative to the element's box.
    QPointF insideElement(const QPointF& framePoint) const;
    void tapOnSelf(bool selected, std::optional<QPointF> position, bool control);
    void clickWindowEnded();
    void dragStep(const QPointF& globalPosition, Qt::KeyboardModifiers modifiers);
    void dragEnded();
    void showMenu(const QPoint& globalPosition);
    void followEditing(bool editing);

    std::shared_ptr<EditRibbonBaseWidget> m_view;
    std::shared_ptr<ElementFrameContext> m_context;
    std::unique_ptr<GesDragDotBoardWidget> m_handles;
    QPointer<DoubleInputWidget> m_editor;
    double m_editorFontSize = 0; // board units; 0: 16 on screen at every zoom
    std::optional<QRectF> m_editorCell; // a table's edited cell in the element's box, board units
    state::Subscription m_editorFontWatch; // a text's size while it is edited in place
    QPointer<QMenu> m_menu;
    QRectF m_displayedRect;
    // What the handle layer was last laid out for.
    struct HandleKey {
        QSize size;
        bool selected = false;
        bool alone = false; // the only selected element
        double rotation = 0;
        bool locked = false;
        bool freeResize = false;
        bool operator==(const HandleKey&) const = default;
    };
    std::optional<HandleKey> m_handleKey;
    // Clicks of one series, counted until the click window ends.
    int m_clickCount = 0;
    Timer m_clickTimer;
    QPointF m_firstClickPosition;
    // The pointer gesture in progress.
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_tappedThisGesture = false;
    bool m_tappedInside = false; // the first click of the series reached the selected element
    QPointF m_pressGlobal;
    QPointF m_lastGlobal;
    std::vector<state::Subscription> m_watches;
};
