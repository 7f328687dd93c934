/*
 * Walks the widgets of a window and returns a line of text for each layout problem found.
 * problems() asks hiddenBy() whether an interactive widget can be seen whole, if need be after
 * scrolling, and textOverflow() whether a text fits its label or button. A text is reported only
 * when hiddenBy() finds the widget reachable, so one cut-off control does not give two lines.
 * describe() and rectText() word the result.
 */
#include "layout_check.h"

#include "widget/app_button.h"
#include "widget/kit_text.h"
#include "widget/views/switch_button.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

namespace layout_check {
namespace {

constexpr int kSlack = 1;  // rounding of scaled sizes

// Gives class, object name, the nearest ancestor that has a name or scrolls, and at most 30
// characters of text, such as: QLabel#title in QDialog#login "Sign in".
QString describe(const QWidget* w)
{
    QString text;
    if (const auto* b = qobject_cast<const AppButton*>(w))
        text = kitText(b->args().title);
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (const auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (const auto* e = qobject_cast<const QLineEdit*>(w))
        text = e->text().isEmpty() ? e->placeholderText() : e->text();
    text = text.left(30);
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += QLatin1Char('#') + w->objectName();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty() || qobject_cast<const QAbstractScrollArea*>(p)) {
            name += QStringLiteral(" in ") + QString::fromLatin1(p->metaObject()->className());
            if (!p->objectName().isEmpty())
                name += QLatin1Char('#') + p->objectName();
            break;
        }
    }
    return text.isEmpty() ? name : name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// True for widgets a user clicks, types or chooses in, judged as whole controls.
bool isInteractive(const QWidget* w)
{
    // A scroll bar is also a QAbstractSlider and would pass the test at the end.
    if (qobject_cast<const QScrollBar*>(w))
        return false;
    // Parts of a composite control are checked through the control.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        // The walk starts at the parent, so a spin box itself counts while the line edit inside it
        // does not.
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QComboBox*>(p) || qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p)
            || qobject_cast<const QLineEdit*>(p) || qobject_cast<const QTabBar*>(p))
            return false;
    }
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTabBar*>(w)
           || qobject_cast<const SwitchButton*>(w);
}

// mapTo() needs `ancestor` to be a parent of `w` at some level, or `w` itself.
QRect rectIn(const QWidget* w, const QWidget* ancestor)
{
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

// Empty when `w` can be seen whole in `window`, possibly after scrolling; else why not.
QString hiddenBy(const QWidget* w, const QWidget* window)
{
    // The part of `w` still to be shown, in the coordinates of the ancestor being passed.
    QRect box(QPoint(0, 0), w->size());
    // The child of `p` the walk came through. Its position moves the box into the coordinates of
    // `p`: a box at (5,5) in a panel at (0,300) becomes (5,305).
    const QWidget* at = w;
    for (const QWidget* p = w->parentWidget(); p; at = p, p = p->parentWidget()) {
        box.translate(at->pos());
        // `p` can scroll its content only if it is the viewport of its parent; scroll areas have
        // the viewport between themselves and the content.
        const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        if (area && area->viewport() == p) {
            // The wheel scrolls up and down always; sideways only with a bar that shows.
            const QScrollBar* h = area->horizontalScrollBar();
            const QScrollBar* v = area->verticalScrollBar();
            const bool sideways = area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            // How far the content must move to show the box; positive means scrolling back,
            // negative scrolling on. In a viewport 200 high, a box from 250 to 279 needs -min(250,
            // 279 - 200 + 1) = -80. The minimum stops a box larger than the viewport once its top
            // or left edge is at 0.
            int dx = 0, dy = 0;
            if (box.left() < 0)
                dx = -box.left();
            else if (box.right() >= p->width())
                dx = -qMin(box.left(), box.right() - p->width() + 1);
            if (box.top() < 0)
                dy = -box.top();
            else if (box.bottom() >= p->height())
                dy = -qMin(box.top(), box.bottom() - p->height() + 1);
            // Scrolling back is limited by the bar's present value, scrolling on by what is left
            // up to its maximum.
            const bool reachX = dx == 0 || (sideways && (dx > 0 ? dx <= h->value() : -dx <= h->maximum() - h->value()));
            const bool reachY = dy == 0 || (dy > 0 ? dy <= v->value() : -dy <= v->maximum() - v->value());
            if (!reachX || !reachY)
                return QStringLiteral("beyond the reach of %1 %2").arg(QString::fromLatin1(area->metaObject()->className()),
                                                                      rectText(rectIn(p, window)));
            box.translate(dx, dy);
            // Outer ancestors are judged by the part that shows in the viewport. A box larger than
            // the viewport is cut to size here and not reported, as it can be scrolled through.
            box &= p->rect();
        } else if (!p->rect().adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(box)) {
            return QStringLiteral("cut off by %1 %2").arg(describe(p), rectText(rectIn(p, window)));
        }
        // The window has itself been checked by now, so a box reaching over its edge is found too.
        if (p == window)
            break;
    }
    return {};
}

// Says why the text does not fit, or returns an empty string when it does or when `w` is neither a
// QLabel nor an AppButton.
QString textOverflow(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        const QString text = label->text();
        if (text.isEmpty())
            return {};
        const QRect box = label->contentsRect();
        const bool rich = label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (rich) {
            // Laid out by its document, which never elides: whatever the label lacks is cut.
            if (label->wordWrap()) {
                // A wrapped text can run out of height only, so the height it needs at the present
                // width decides.
                const int need = label->heightForWidth(label->width());
                if (need > label->height() + kSlack)
                    return QStringLiteral("rich text needs %1 high in %2").arg(need).arg(label->height());
                return {};
            }
            const QSize need = label->sizeHint();
            if (need.width() > label->width() + kSlack)
                return QStringLiteral("rich text needs %1 wide in %2").arg(need.width()).arg(label->width());
            if (need.height() > label->height() + kSlack)
                return QStringLiteral("rich text needs %1 high in %2").arg(need.height()).arg(label->height());
            return {};
        }
        // Plain text is judged only along a side whose minimum equals its maximum; a side left
        // free is not reported.
        const bool fixedW = label->minimumWidth() == label->maximumWidth();
        const bool fixedH = label->minimumHeight() == label->maximumHeight();
        const QFontMetrics fm(label->font());
        if (label->wordWrap()) {
            const int need = label->heightForWidth(label->width());
            if (fixedH && need > box.height() + kSlack)
                return QStringLiteral("text needs %1 high in %2").arg(need).arg(box.height());
            return {};
        }
        // With no flags set, line breaks in the text count, so this is the widest line and the
        // height of all lines.
        const QSize need = fm.size(0, text);
        if (fixedW && need.width() > box.width() + kSlack)
            return QStringLiteral("text needs %1 wide in %2").arg(need.width()).arg(box.width());
        // The descent is allowed on top of the slack: with a descent of 4, a text 20 high still
        // passes in a box of 15, as 15 + 1 + 4 = 20.
        if (fixedH && need.height() > box.height() + kSlack + fm.descent())
            return QStringLiteral("text needs %1 high in %2").arg(need.height()).arg(box.height());
        return {};
    }
    if (const auto* button = qobject_cast<const AppButton*>(w)) {
        // The title is not measured when the button has a child of its own to show.
        if (button->args().customChild)
            return {};
        const QString title = kitText(button->args().title);
        // Measured as a single line against the full width of the button, without any padding.
        const int need = QFontMetrics(button->titleTextStyle().font()).horizontalAdvance(title);
        if (need > button->width() + kSlack)
            return QStringLiteral("title needs %1 wide in %2").arg(need).arg(button->width());
    }
    return {};
}

} // namespace

QStringList problems(QWidget* window, const QString& where)
{
    QStringList found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the widget would show if the window did, so the check does
        // not depend on the window being on screen.
        if (!w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0)
            continue;
        // Behind the topmost dialog nothing is used.
        if (!w->isEnabled() || w->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        const QRect at = rectIn(w, window);
        if (isInteractive(w)) {
            const QString why = hiddenBy(w, window);
            // All four strings go into one arg() call, so a percent sign in a widget's text is not
            // taken for a placeholder.
            if (!why.isEmpty())
                found << QStringLiteral("%1: %2 %3 %4").arg(where, describe(w), rectText(at), why);
        }
        const QString overflow = textOverflow(w);
        // Labels are not interactive, so one that is out of sight gives no line at all, neither
        // for its place nor for its text.
        if (!overflow.isEmpty() && hiddenBy(w, window).isEmpty())
            found << QStringLiteral("%1: %2 %3 %4").arg(where, describe(w), rectText(at), overflow);
    }
    return found;
}

} // namespace layout_check
