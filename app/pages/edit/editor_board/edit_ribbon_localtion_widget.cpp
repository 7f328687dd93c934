/*
 * Places a frame widget over one element of the board and turns mouse input on it into selection,
 * double clicks, moves and the context menu. Watches on the element's location, summary, selection
 * and editing state lead to place(), which computes the frame in board units and maps it to the
 * screen, or to followEditing(), which opens and closes the in-place editor. A press selects, a
 * timer decides on a double click, and a drag cancels that timer and moves the selection. Changes
 * to the elements go through the shared list, which records the undo steps.
 */
#include "pages/edit/editor_board/edit_ribbon_localtion_widget.h"

#include "common/log/console.h"
#include "common/log/llog.h"
#include "keyboard/keyboard_focus.h"
#include "pages/edit/editor_board/element_context_menu.h"
#include "pages/edit/editor_board/element_frame_paint.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/provider/board/drag_select_borad_vm.h"
#include "pages/edit/provider/ribbon/code/edit_barcode_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/code/edit_qr_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_table_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "widget/input/text_input_box.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

#include <variant>

namespace {

// The padding is multiplied by the zoom, but the font size is not: it is the fallback in screen
// pixels when m_editorFontSize is 0.
constexpr double kEditorPadding = 5;
constexpr double kEditorFontSize = 16;

QString contentOf(const RibbonModel& model)
{
    return std::visit(
        [](const auto& record) -> QString {
            // Decided at compile time for each model type, so kinds without a content field give
            // an empty string.
            if constexpr (requires { record.content; })
                return record.content;
            else
                return {};
        },
        model);
}

// The in-place editor's letters of a text, in board units: a little smaller than the text's own;
// 0 for any other kind.
double textEditorFontSize(const RibbonModel& model)
{
    const auto* text = std::get_if<TextRibbonModel>(&model);
    // A fontSize of 10 gives 10 * 0.7 * 203 / 25.4, about 55.9 board units; place() multiplies
    // that by the zoom.
    return text ? text->fontSize * 0.7 * 203 / 25.4 : 0;
}

// Kinds left out, such as time and serial, open no editor even when their editing state turns on.
bool editsInPlace(RibbonType type)
{
    return type == RibbonType::text || type == RibbonType::barcode || type == RibbonType::qrcode
           || type == RibbonType::table;
}

// The table's cell editor: typing changes the cell only; a commit writes the table back, records
// one step when the text changed and ends the editing.
DoubleInputWidget::Actions tableCellActions(const std::shared_ptr<EditTableRibbonWidget>& table,
                                            const EditTableRibbonWidget::CellEdit& edit,
                                            const std::shared_ptr<EditAllRibbon>& list)
{
    // Weak pointers keep the editor from holding the table or the list alive; a commit that comes
    // after the table is gone does nothing.
    std::weak_ptr<EditTableRibbonWidget> weakTable = table;
    std::weak_ptr<EditAllRibbon> weakList = list;
    auto commit = [weakTable, weakList, edit](const QString& value) {
        const auto view = weakTable.lock();
        if (!view)
            return;
        if (view->cellTextCommitted(edit, value)) {
            if (auto target = weakList.lock())
                target->record();
        }
        // Runs whether or not the text changed, so that leaving the cell ends the editing in both
        // cases.
        view->onDoubloTap(false);
    };
    return {[edit](const QString& value) { EditTableRibbonWidget::cellTextChanged(edit, value); },
            [commit](const QString& value) {
                llog().d(QStringLiteral("  文字编辑结束"), QStringLiteral("表格"));
                commit(value);
            },
            [commit](const QString& value) {
                llog().d(QStringLiteral("onLostFocus 文字编辑结束"), QStringLiteral("表格"));
                commit(value);
            }};
}

// The renderers' change and commit actions of the in-place editor.
DoubleInputWidget::Actions editorActions(const std::shared_ptr<EditRibbonBaseWidget>& view,
                                         const std::shared_ptr<EditAllRibbon>& list)
{
    std::weak_ptr<EditAllRibbon> weakList = list;
    if (auto text = std::dynamic_pointer_cast<EditTextRibbonWidget>(view)) {
        // Holds the text element strongly, so a commit made while the editor is being destroyed
        // still has its element.
        auto apply = [text](const QString& value) {
            if (auto* model = text->textViewModel())
                model->updateContent(value);
            text->updateSizeAfterChangeContent(200);
        };
        // A commit applies the text once more before it records, so the step holds the final text
        // and size.
        return {apply, [apply, weakList](const QString& value) {
                    llog().d(QStringLiteral("文字编辑结束"));
                    apply(value);
                    if (auto target = weakList.lock())
                        target->record();
                }};
    }
    // Codes change live; a finished edit that changed the content is one undo step.
    auto recorded = std::make_shared<QString>(contentOf(view->ribbonViewModel->getLastState()));
    // The last recorded content is shared by all copies of this lambda. Starting from "A", a
    // commit of "B" records a step, a second "B" does not, and going back to "A" records again.
    auto commit = [recorded, weakList](const QString& value) {
        if (value == *recorded)
            return;
        *recorded = value;
        if (auto target = weakList.lock())
            target->record();
    };
    if (auto barcode = std::dynamic_pointer_cast<EditBarcodeRibbonViewModel>(view->ribbonViewModel))
        return {[barcode](const QString& value) { barcode->updateContent(value); }, commit};
    if (auto qr = std::dynamic_pointer_cast<EditQrRibbonViewModel>(view->ribbonViewModel))
        return {[qr](const QString& value) { qr->updateContent(value); }, commit};
    // The editor tests each action before calling it, so an empty set just means typing has no
    // effect on the element.
    return {};
}

} // namespace

EditRibbonLocaltionWidget::EditRibbonLocaltionWidget(std::shared_ptr<EditRibbonBaseWidget> view,
                                                     std::shared_ptr<ElementFrameContext> context, QWidget* parent)
    : QWidget(parent)
    , m_view(std::move(view))
    , m_context(std::move(context))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
    // The pointer moving on inside this frame may come over an element above it.
    setMouseTracking(true);
    // Has to exist before the first place(), which lays the handles out.
    m_handles = std::make_unique<GesDragDotBoardWidget>(this, m_view, m_context);
    const auto again = [this](const auto&) { place(); };
    m_watches.push_back(m_view->localtionViewModel()->watch(again));
    // The summary is not part of the handle key. Dropping the key forces a full layout and repaint
    // even when the frame keeps its size.
    m_watches.push_back(m_view->ribbonCombinedProvider->watch([this](const auto&) {
        m_handleKey.reset();
        place();
    }));
    m_watches.push_back(m_view->tapRibbonProvider->watch(again));
    m_watches.push_back(m_view->doubleTapRibbonViewModelProvider->watch([this](const bool& editing) { followEditing(editing); }));
    place();
    // The editing state may already be on when this frame is created, so it is applied once here.
    followEditing(m_view->doubleTapRibbonViewModelProvider->state());
}

EditRibbonLocaltionWidget::~EditRibbonLocaltionWidget() = default;

// Gives the frame in board units, widened so that handles centred on the element's edges fit. The
// margin stays the same on screen: with pointSize 20 and zoom 2, m is 10, and an element at x 100
// with width 50 gets a frame at x 95 with width 60, which is 120 pixels.
QRectF EditRibbonLocaltionWidget::frameBox(const EditRibbonLocationModel& frame, const CombinedModel& summary,
                                           const QRectF& arcRect, double zoom, double pointSize)
{
    const double m = pointSize / zoom;
    QRectF box(frame.x - m / 2, frame.y - m / 2, frame.width + m, frame.height + m);
    const RibbonType t = summary.ribbonType;
    const bool textKind = t == RibbonType::text || t == RibbonType::time || t == RibbonType::serial;
    // Text with direction 2 takes the size of its arc instead, without the margin, around the same
    // centre. An arc rectangle not yet measured is empty and leaves the normal box.
    if (textKind && summary.text_textDir.value_or(0) == 2 && arcRect.width() > 0 && arcRect.height() > 0) {
        const bool upright = frame.rotation == 0 || frame.rotation == 180;
        // At other rotations the sides swap: an arc of 80 by 30 turned by 90 gives a box of 30 by
        // 80.
        const QSizeF size = upright ? arcRect.size() : arcRect.size().transposed();
        QRectF arc(QPointF(), size);
        arc.moveCenter(box.center());
        box = arc;
    }
    return box;
}

bool EditRibbonLocaltionWidget::isSelected() const
{
    return m_view->tapRibbonProvider->getTapRibbon(m_view->tag()).has_value();
}

// The element inside this widget, in pixels. It is relative to m_displayedRect, so place() must
// have set that first. An element at x 100 in a frame at x 95 starts 10 pixels in at zoom 2.
QRectF EditRibbonLocaltionWidget::elementRect() const
{
    const EditRibbonLocationModel f = m_view->localtionViewModel()->getLastState();
    const double z = m_context->zoom->state();
    return QRectF((f.x - m_displayedRect.x()) * z, (f.y - m_displayedRect.y()) * z, f.width * z, f.height * z);
}

void EditRibbonLocaltionWidget::place()
{
    const double z = m_context->zoom->state();
    // Written as a negation so that NaN is turned away along with zero and negative zooms, before
    // anything divides by it.
    if (!(z > 0))
        return;
    RibbonLocaltionViewModel* holder = m_view->localtionViewModel();
    const EditRibbonLocationModel frame = holder->getLastState();
    m_displayedRect = frameBox(frame, m_view->ribbonCombinedProvider->state(), holder->arcTextRect, z, m_context->pointSize);
    const QRectF onScreen = m_context->board->boardTransform().mapRect(m_displayedRect);
    // Width and height are rounded on their own, not from rounded edges, so a frame keeps its
    // pixel size while it moves. Rounding edges would make a width of 50.3 come out as 50 at left
    // 10.0 but 51 at left 10.4.
    const QRect geometry(qRound(onScreen.left()), qRound(onScreen.top()), qRound(onScreen.width()), qRound(onScreen.height()));
    const bool selected = isSelected();
    const bool alone = selected && m_view->tapRibbonProvider->getTapRibbosTagModel().size() == 1;
    const HandleKey key{geometry.size(), selected, alone, frame.rotation, frame.isLock, frame.isFreeDarg};
    // When nothing but the position changed, moving the widget is enough and the handles and
    // picture stay. An open editor always takes the full way, since it must follow the zoom and
    // font size.
    const bool moveOnly = !m_editor && m_handleKey == key;
    setGeometry(geometry);
    if (moveOnly)
        return;
    m_handleKey = key;
    m_handles->layout(QRectF(rect()), elementRect(), key.selected, key.alone);
    if (m_editor) {
        // The cell's rectangle is in board units from the element's top left corner, hence the
        // scaling before it is added.
        const QRectF element = elementRect();
        m_editor->setGeometry(m_editorCell ? QRectF(element.topLeft() + m_editorCell->topLeft() * z, m_editorCell->size() * z).toRect()
                                           : element.toRect());
        m_editor->restyle(m_editorFontSize > 0 ? m_editorFontSize * z : kEditorFontSize, 1, kEditorPadding * z);
        // The editor is created after the handles, so it is put below its siblings to keep it from
        // covering them.
        m_editor->lower();
    }
    update();
}

// A press counts from the moment the button goes down, before the pointer has moved far enough for
// a drag.
bool EditRibbonLocaltionWidget::isBusy() const
{
    return m_pressed || m_editor || (m_menu && m_menu->isVisible()) || m_handles->dragging();
}

void EditRibbonLocaltionWidget::followEditing(bool editing)
{
    if (!editing) {
        m_editorFontWatch.reset();
        if (m_editor) {
            // Hiding takes the keyboard away, which commits an edit not yet committed.
            m_editor->hide();
            // Not deleted at once, because this can run from inside the editor's own commit: the
            // table's commit action ends the editing.
            m_editor->deleteLater();
            m_editor = nullptr;
        }
        update();
        return;
    }
    // A repeated start keeps the open editor, and with it the caret and uncommitted text.
    if (m_editor || !editsInPlace(m_view->typeEnum()))
        return;
    const RibbonModel model = m_view->ribbonViewModel->getLastState();
    // Font sizes in board units; the editor scales them by the zoom.
    m_editorFontSize = textEditorFontSize(model);
    // Cleared so that a cell from an earlier edit cannot place this editor.
    m_editorCell.reset();
    if (auto table = std::dynamic_pointer_cast<EditTableRibbonWidget>(m_view)) {
        const auto edit = table->cellEdit();
        if (!edit)
            return;
        m_editorFontSize = edit->fontSize;
        m_editorCell = edit->rect;
        m_editor = new DoubleInputWidget(edit->cell->text, tableCellActions(table, *edit, m_context->list), this);
    } else {
        m_editor = new DoubleInputWidget(contentOf(model), editorActions(m_view, m_context->list), this);
        // The text panel's font size still edits the text while it is edited here.
        m_editorFontWatch = m_view->ribbonViewModel->watchModel([this] {
            const double size = textEditorFontSize(m_view->ribbonViewModel->getLastState());
            // Model changes that leave the size alone, such as typed text, stop here without a new
            // layout.
            if (!m_editor || size == m_editorFontSize)
                return;
            m_editorFontSize = size;
            place();
        });
    }
    // Sizes and styles the editor before it is shown.
    place();
    m_editor->show();
    m_editor->box()->editor()->setFocus(Qt::OtherFocusReason);
}

bool EditRibbonLocaltionWidget::controlHeld(Qt::KeyboardModifiers modifiers) const
{
    // The pointer event knows which keys are down; the remembered Ctrl state only tells a left
    // Meta key from a right one, and never outlives a key the event says is up.
    if (modifiers.testFlag(Qt::ControlModifier))
        return true;
    return modifiers.testFlag(Qt::MetaModifier) && keyboardOnControlProvider().read()->state();
}

// Applies a click to the selection, given whether the element was selected before it. An
// unselected element is selected, with Ctrl passed on; a selected one is toggled with Ctrl and
// otherwise left alone. So a plain press on one of several selected elements keeps them all, and a
// drag can move them together. The position serves the log only.
void EditRibbonLocaltionWidget::tapOnSelf(bool selected, std::optional<QPointF> position, bool control)
{
    auto& list = *m_context->list;
    // An element the list no longer knows is ignored.
    const auto self = list.getTapRibbon(m_view->tag());
    if (!self)
        return;
    if (!selected) {
        list.updateTapRibbonUI({self}, control);
        return;
    }
    if (position)
        llog().d(QString::number(m_view->tag()) + QStringLiteral(" 元素 被点击了"));
    if (control)
        list.updateTapRibbonUI({self}, true, true);
}

void EditRibbonLocaltionWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // Accepted, so that other buttons do not reach the board underneath as a press.
        event->accept();
        return;
    }
    const QPointF local = event->position();
    consoleLine(QStringLiteral("details事件 details click ") + QString::number(local.x()) + QStringLiteral("  ")
                + QString::number(local.y()));
    // The window runs from the first press; a second press within it does not extend it.
    if (!m_clickTimer.isActive())
        m_clickTimer.startOnce(kClickWindowMs, [this] { clickWindowEnded(); });
    m_tappedThisGesture = false;
    // Only the first press of a window touches the selection; later ones are just counted. A drag
    // that begins with a later press selects in dragStep() instead.
    if (m_clickCount == 0) {
        // Kept in board units, since it is used again when the window ends.
        m_firstClickPosition = local / m_context->zoom->state();
        // A click on the selected element also reaches the element (a table selects a cell).
        m_tappedInside = isSelected();
        if (m_tappedInside)
            m_view->onTapSelf(insideElement(m_firstClickPosition));
        // Ctrl toggles once, here on the press, never again while the pointer drags: toggled at
        // every step, the element would flicker in and out of the selection and move only on
        // every other step.
        tapOnSelf(isSelected(), m_firstClickPosition, controlHeld(event->modifiers()));
        m_tappedThisGesture = true;
        // Ends the editing of other elements; a press on the frame of the element being edited
        // leaves its editor open.
        if (!m_view->doubleTapRibbonViewModelProvider->state())
            m_context->list->doubleTapState2({}, {});
    }
    ++m_clickCount;
    m_pressed = true;
    m_dragging = false;
    m_pressGlobal = event->globalPosition();
    m_lastGlobal = m_pressGlobal;
}

// Takes off the handle margin that frameBox() added. With pointSize 20 and zoom 2 the margin is 5,
// so the frame point (15, 25) is (10, 20) in the element.
QPointF EditRibbonLocaltionWidget::insideElement(const QPointF& framePoint) const
{
    const double margin = m_context->pointSize / (2 * m_context->zoom->state());
    return framePoint - QPointF(margin, margin);
}

// Decides between single and double click once the window is over, so editing starts only then.
// Three presses count like two.
void EditRibbonLocaltionWidget::clickWindowEnded()
{
    if (m_clickCount >= 2) {
        consoleLine(QStringLiteral("双击事件 Double click "));
        // The modifier keys are those held now, not at the press. Without Ctrl, an element the
        // first press selected stays as it is.
        tapOnSelf(isSelected(), m_firstClickPosition, controlHeld(QApplication::keyboardModifiers()));
        // The double click that selected the element also picks the cell it edits.
        if (!m_tappedInside && isSelected())
            m_view->onTapSelf(insideElement(m_firstClickPosition));
        m_context->list->doubleTapState2({}, {m_view->tag()});
    }
    // Reset after a single click too, so the next press starts a new window.
    m_clickCount = 0;
}

void EditRibbonLocaltionWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        // Only a move with no button down is a hover; it is handed on in board coordinates so that
        // the element above can be found.
        if (event->buttons() == Qt::NoButton && m_context->hoverAt)
            m_context->hoverAt(m_context->board->toBoard(mapTo(m_context->board, event->position())));
        return;
    }
    const QPointF global = event->globalPosition();
    if (!m_dragging) {
        if (QLineF(global, m_pressGlobal).length() < QApplication::startDragDistance())
            return;
        m_dragging = true;
        // A drag is no click: it neither counts towards a double click nor ends one.
        m_clickTimer.cancel();
        m_clickCount = 0;
    }
    // m_lastGlobal is still the press point on the first step, so the distance used up by the
    // threshold is moved as well.
    dragStep(global, event->modifiers());
}

void EditRibbonLocaltionWidget::dragStep(const QPointF& global, Qt::KeyboardModifiers modifiers)
{
    const QPointF screenDelta = global - m_lastGlobal;
    // Updated before the early returns, so that travel made while the board pans or zooms is not
    // caught up in one jump afterwards.
    m_lastGlobal = global;
    if (dragSelectBoradVMProvider().read()->isPanZoom)
        return;
    if (!m_tappedThisGesture) {
        tapOnSelf(isSelected(), std::nullopt, controlHeld(modifiers));
        m_tappedThisGesture = true;
    }
    const double z = m_context->zoom->state();
    if (!(z > 0))
        return;
    // Pixels to board units: 30 pixels at zoom 2 move the elements by 15. The filter then sees and
    // may change this board distance.
    QPointF delta = screenDelta / z;
    if (m_context->hooks && m_context->hooks->moveFilter)
        delta = m_context->hooks->moveFilter(delta);
    // A refused move is answered with the message about locked elements.
    if (!m_context->list->mulitSelectMove(delta) && m_context->toast)
        m_context->toast(QStringLiteral("tips_cantMoveLockRiobbon"));
}

void EditRibbonLocaltionWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // A click needs nothing here; the press and the timer handle it.
    if (!m_dragging)
        return;
    m_dragging = false;
    dragEnded();
}

void EditRibbonLocaltionWidget::dragEnded()
{
    llog().d(QStringLiteral("拖动 位移 结束 "));
    m_view->onPanEndBlock();
    // One step for the whole drag, not one per move. It comes after onPanEndBlock(), so what that
    // changes belongs to the step.
    m_context->list->record();
    if (m_context->hooks && m_context->hooks->dragEnded)
        m_context->hooks->dragEnded();
}

void EditRibbonLocaltionWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // An unselected element has no menu.
    if (!isSelected()) {
        // Passed on to the parent, which may handle the request itself.
        event->ignore();
        return;
    }
    event->accept();
    showMenu(event->globalPos());
}

void EditRibbonLocaltionWidget::showMenu(const QPoint& globalPosition)
{
    if (m_menu)
        m_menu->close();
    // The menu is built for all selected elements, not just the one under the pointer.
    m_menu = ElementContextMenu::make(m_context, m_view->tapRibbonProvider->getTapRibbosTags(), this);
    m_menu->popup(globalPosition);
}

void EditRibbonLocaltionWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF element = elementRect();
    const EditRibbonLocationModel f = m_view->localtionViewModel()->getLastState();
    const double z = m_context->zoom->state();
    if (isSelected())
        m_handles->paint(painter, QRectF(rect()), element);
    // Drawn after the handles, so it lies on top of them, and independent of the selection: an
    // element that others align to is marked as well.
    if (m_context->isAligned && m_context->isAligned(m_view->tag()))
        ElementFramePaint::paintHighlight(painter, f, element, z);
}
