/*
 * Shows rows in a white scrolling box and reports the chosen one. dropDownlistDialog builds the
 * list, hands it to the overlay service and then gives it the focus so that keys work. Hovering
 * and the arrow keys meet in setHighlight; a click and Enter or Space meet in choose, which calls
 * back and then closes. One index addresses both the models and the row widgets, so the two
 * vectors must keep the same order and length.
 */
#include "widget/drop_down_list.h"

#include "common/log/llog.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "common/color/app_colors.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

QString ArrowListModel::toString() const
{
    // The title and image go in through one arg call, which fills both places in a single pass; a
    // "%3" inside a title is therefore left as it is.
    return QStringLiteral("ArrowListModel(type: %1, title: %2, image: %3)")
        .arg(kind)
        .arg(title, image ? *image : QStringLiteral("null"));
}

namespace {

// A row draws itself from its own copy of the model. The list sets the two handlers and the
// highlight flag, and must call update() after changing the flag, as nothing here watches it.
class DropDownRow : public QWidget {
public:
    DropDownRow(const ArrowListModel& row, bool last, bool separator, double height)
        : m_row(row)
        , m_last(last)
        , m_separator(separator)
    {
        setFixedHeight(qRound(height));
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        onLanguageChanged(this, [this] { update(); });
    }
    std::function<void()> onTap;
    std::function<void()> onHover;
    bool highlighted = false;

protected:
    void enterEvent(QEnterEvent*) override
    {
        if (onHover)
            onHover();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release dragged off the row chooses nothing.
        if (rect().contains(event->position().toPoint()) && onTap)
            onTap();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), highlighted ? QColor(kHoverGreyBackgroundColor) : QColor(Qt::white));
        const QString title = kitText(m_row.title);
        if (m_row.kind == 1) {
            p.setFont(appTextStyle({.fontSize = uiRatio(13)}).font());
            p.setPen(QColor::fromRgba(kBlackColor282828));
            p.drawText(rect(), Qt::AlignCenter, p.fontMetrics().elidedText(title, Qt::ElideRight, width()));
        } else {
            const int side = qRound(uiRatio(20)), top = qRound(uiRatio(5));
            const int picH = qRound(uiRatio(35));
            const QRect content = rect().adjusted(side, top, -side, 0);
            const QRect line(content.left(), content.top(), content.width(), picH);
            p.setFont(appTextStyle({.fontSize = uiRatio(13)}).font());
            p.setPen(QColor::fromRgba(kBlackColor282828));
            p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, title);
            if (m_row.image) {
                const QSizeF s = kit::assetSize(*m_row.image).scaled(QSizeF(line.width() / 2.0, picH), Qt::KeepAspectRatio);
                // QRect::right() is the last pixel inside, one less than left plus width, so the 1
                // brings the picture flush with the edge.
                kit::paintAsset(p, QRectF(line.right() - s.width() + 1, line.top() + (picH - s.height()) / 2, s.width(), s.height()),
                                *m_row.image);
            }
            if (!m_last) {
                // At scale 1 the line ends at pixel 39 and the divider lies at 44, inside the
                // default row height of 50.
                const int y = line.bottom() + qRound(uiRatio(5));
                p.fillRect(QRect(content.left() + 2, y, content.width() - 4, 1), QColor(kBoardColor));
            }
        }
        // Drawn for both kinds of row and under the last one too, unlike the divider above.
        if (m_separator)
            p.fillRect(QRectF(0, height() - uiRatio(1), width(), uiRatio(1)), QColor(0xFFEBEBEB));
    }

private:
    ArrowListModel m_row;
    bool m_last;
    bool m_separator;
};

} // namespace

DropDownList::DropDownList(std::vector<ArrowListModel> rows, ArrowListSelect onSelect, bool separator,
                           const DropDownListArgs& args, QWidget* parent)
    : QWidget(parent)
    , m_rows(std::move(rows))
    , m_onSelect(std::move(onSelect))
    , m_margin(qRound(uiRatio(5)))
{
    setFocusPolicy(Qt::StrongFocus);
    // A size that is absent, zero or negative falls back to its default.
    const double lineHeight = args.lineHeight && *args.lineHeight > 0 ? *args.lineHeight : uiRatio(50);
    const double listHeight = args.listHeight && *args.listHeight > 0 ? *args.listHeight : uiRatio(50);
    const double listWidth = args.listWidth && *args.listWidth > 0 ? *args.listWidth : uiRatio(200);
    // This limits the height of the box, not the number of rows; further rows are reached by
    // scrolling.
    const int shown = std::min<int>(int(m_rows.size()), args.itemForShow);
    // Rows are whole pixels high: the box is measured in them.
    const double boxHeight = std::max(shown * double(qRound(lineHeight)), listHeight) + uiRatio(20);
    // The margin leaves room for the shadow around the box. At scale 1, eight rows of 50 with five
    // shown make a box of 250 + 20 = 270 and a widget 280 high. An empty list still gets
    // listHeight plus 20.
    setFixedSize(qRound(listWidth) + 2 * m_margin, qRound(boxHeight) + 2 * m_margin);

    // The 20 the box has over its rows, at the screen's scale like the rows.
    const int inner = qRound(uiRatio(10));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    m_scroll->verticalScrollBar()->setStyleSheet(kit::thinScrollBarStyle());
    // Taking 10 off the top and bottom uses up the extra 20, so the viewport is as high as the
    // rows it is meant to show.
    m_scroll->setGeometry(boxRect().adjusted(0, inner, 0, -inner));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        auto* row = new DropDownRow(m_rows[i], i + 1 == m_rows.size(), separator, lineHeight);
        // The index is captured by value and stays valid because the rows do not change after
        // construction.
        row->onTap = [this, i] { choose(int(i)); };
        row->onHover = [this, i] { setHighlight(int(i)); };
        column->addWidget(row);
        m_rowWidgets.push_back(row);
    }
    // When the rows do not fill the viewport, the stretch takes the rest and they stay at the top
    // at their own height.
    column->addStretch();
    m_scroll->setWidget(body);

    // The effect works on what the widget has painted, so the shadow follows the rounded box and
    // not the transparent margin. setGraphicsEffect takes ownership of it.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 31));
    shadow->setBlurRadius(uiRatio(5) * 2);
    shadow->setOffset(0, 0.8);
    setGraphicsEffect(shadow);
}

QRect DropDownList::boxRect() const
{
    return rect().adjusted(m_margin, m_margin, -m_margin, -m_margin);
}

QWidget* DropDownList::rowWidget(int index) const
{
    // An index out of range gives null, which lets setHighlight pass the initial -1 without a
    // check of its own.
    return index >= 0 && index < int(m_rowWidgets.size()) ? m_rowWidgets[size_t(index)] : nullptr;
}

void DropDownList::setHighlight(int index)
{
    // Entering the row already highlighted causes no repaint and no scrolling.
    if (m_highlight == index)
        return;
    // The cast holds because the constructor puts nothing but DropDownRow objects into
    // m_rowWidgets.
    if (auto* old = static_cast<DropDownRow*>(rowWidget(m_highlight))) {
        old->highlighted = false;
        old->update();
    }
    m_highlight = index;
    if (auto* row = static_cast<DropDownRow*>(rowWidget(index))) {
        row->highlighted = true;
        row->update();
        // Arrow keys can move to a row outside the viewport, so the list scrolls to it.
        m_scroll->ensureWidgetVisible(row, 0, 0);
    }
}

void DropDownList::choose(int index)
{
    // Enter before a row is highlighted arrives as -1 and leaves the list open.
    if (index < 0 || index >= int(m_rows.size()))
        return;
    llog().d(QStringLiteral(" 点击了 ") + m_rows[size_t(index)].toString());
    // The callback runs while the list still exists and gets the title as stored, not translated.
    // It must not delete the list, since the next statement uses it.
    if (m_onSelect)
        m_onSelect(index, m_rows[size_t(index)].title);
    closeOwnDialog(this);
}

void DropDownList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double r = uiRatio(8);
    p.drawRoundedRect(boxRect(), r, r);
}

void DropDownList::keyPressEvent(QKeyEvent* event)
{
    const int n = int(m_rows.size());
    switch (event->key()) {
    case Qt::Key_Down:
        // From no highlight, (-1 + 1) % n is 0, the first row; with five rows, (4 + 1) % 5 wraps
        // from the last to the first.
        if (n)
            setHighlight((m_highlight + 1) % n);
        break;
    case Qt::Key_Up:
        // Both no highlight and the first row go to the last row.
        if (n)
            setHighlight(m_highlight <= 0 ? n - 1 : m_highlight - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        choose(m_highlight);
        break;
    default:
        event->ignore();  // Escape reaches the overlay, which closes the list
        return;
    }
}

DropDownList* dropDownlistDialog(const ArrowButtonConfig& config, QWidget* target, std::vector<ArrowListModel> rows,
                                 ArrowListSelect onSelect, const DropDownListArgs& args)
{
    // Without a service nothing is opened and the result is null, so callers must check it before
    // using the list.
    OverlayService* service = overlayService();
    if (!service) {
        llog().w(QStringLiteral("no overlay service over the window yet"));
        return nullptr;
    }
    auto* list = new DropDownList(std::move(rows), std::move(onSelect), config.separator, args);
    service->showAttached(list, {.target = target, .alignment = config.alignment, .offset = QPointF(config.dx, config.dy),
                                 .animationMs = 100, .targetTakesPress = args.targetTakesPress});
    // The keys reach keyPressEvent through the focus, so it is moved to the list once the overlay
    // has it.
    list->setFocus(Qt::PopupFocusReason);
    return list;
}
