/*
 * Shows a search field that opens a filtered suggestion list on user edits and reports the chosen
 * or submitted text through callbacks. An edit runs openList, which rebuilds the list from
 * m_suggestions; a row tap, Return, Escape, loss of focus or the clear button runs closeList.
 * m_popup and m_shown describe the open list and are reset together. The list is a child of the
 * window, not of the bar, so the bar has to remove it itself.
 */
#include "widget/views/search_suggestion_bar.h"

#include "common/log/llog.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

class SuggestionRow : public QWidget {
public:
    SuggestionRow(QString text, std::function<void()> onTap)
        : m_text(std::move(text))
        , m_onTap(std::move(onTap))
    {
        setFixedHeight(qRound(uiRatio(40)));
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the row when the pointer enters or leaves, which the underMouse() test
        // in paintEvent relies on.
        setAttribute(Qt::WA_Hover);
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), underMouse() ? QColor(0xFFF5F5F5) : QColor(Qt::white));
        const int inset = qRound(uiRatio(12));
        p.setFont(appTextStyle({.color = 0xFF000000, .fontSize = uiRatio(18)}).font());
        p.setPen(Qt::black);
        const QRect r = rect().adjusted(inset, 0, -inset, 0);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(m_text, Qt::ElideRight, r.width()));
        p.fillRect(QRectF(inset, height() - uiRatio(1), width() - 2 * inset, uiRatio(1)), QColor(0xFFEEEEEE));
    }
    // Acts on the press, not the release. m_onTap is called unchecked, so a row needs a callable;
    // openList passes a lambda.
    void mousePressEvent(QMouseEvent*) override { m_onTap(); }

private:
    QString m_text;
    std::function<void()> m_onTap;
};

// Paints the clear icon and calls onTap on release; onTap may be empty.
class CleanIcon : public QWidget {
public:
    explicit CleanIcon(QWidget* parent)
        : QWidget(parent)
    {
        setCursor(Qt::PointingHandCursor);
    }
    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        kit::paintAsset(p, QRectF(rect()), QStringLiteral("assets/icons/clean_btn40@2x.png"));
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (onTap)
            onTap();
    }
};

} // namespace

SearchSuggestionBar::SearchSuggestionBar(TextController* controller, QStringList suggestions,
                                         std::function<void(const QString&)> onSelect, SearchSuggestionBarArgs args,
                                         QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_suggestions(std::move(suggestions))
    , m_onSelect(std::move(onSelect))
    , m_args(std::move(args))
{
    const int w = qRound(m_args.width.value_or(uiRatio(300)));
    const int h = qRound(m_args.height.value_or(uiRatio(40)));
    setFixedSize(w, h);
    const int icon = qRound(uiRatio(25));
    const int gap = qRound(uiRatio(5));
    m_field = new QLineEdit(this);
    m_field->setFrame(false);
    m_field->setFocusPolicy(Qt::ClickFocus);  // skipped by focus traversal
    m_field->setFont(appTextStyle({.color = 0xFF000000, .fontSize = uiRatio(14)}).font());
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: black; }"));
    // The text starts after the magnifier and stops before the clear icon. If uiRatio returns its
    // argument unchanged, a 300-wide bar has the text from 35 to 278 and the icon from 280.
    m_field->setGeometry(gap + icon + gap, 0, qRound(w * 0.81), h);
    // Captures just this, so the copy handed to onLanguageChanged still works after the
    // constructor has returned.
    const auto setHint = [this] {
        m_field->setPlaceholderText(kitText(QStringLiteral("home_search")));
        QPalette pal = m_field->palette();
        pal.setColor(QPalette::PlaceholderText, QColor(0xFF9E9E9E));
        m_field->setPalette(pal);
    };
    setHint();
    onLanguageChanged(this, setHint);
    if (m_controller)
        m_controller->bind(m_field);

    auto* clean = new CleanIcon(this);
    const int cleanW = qRound(uiRatio(15));
    clean->setGeometry(w - gap - cleanW, (h - cleanW) / 2, cleanW, cleanW);
    // Clearing the field as well covers a missing controller. clear() emits textChanged but not
    // textEdited, so it hides the button without opening the list again. onCleanTap runs last and
    // finds the field empty and the list closed.
    clean->onTap = [this] {
        if (m_controller)
            m_controller->setText(QString());
        m_field->clear();
        closeList();
        if (m_args.onCleanTap)
            m_args.onCleanTap();
    };
    m_clean = clean;
    // The signal is connected after bind, so text already in the field needs this first check.
    m_clean->setVisible(!m_field->text().isEmpty());

    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& t) { m_clean->setVisible(!t.isEmpty()); });
    // textEdited comes from user edits alone; text set by code does not open the list.
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        if (m_args.showSuggestion)
            openList();
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        closeList();
        if (m_args.onSubmit)
            m_args.onSubmit(m_field->text());
    });
    m_field->installEventFilter(this);
}

// ~QWidget deletes the field after this class's members are gone, so the filter comes off first.
// The popup belongs to the window and would otherwise stay there, with rows that still point to
// this bar.
SearchSuggestionBar::~SearchSuggestionBar()
{
    m_field->removeEventFilter(this);
    closeList();
}

void SearchSuggestionBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_args.bgColor);
    const int icon = qRound(uiRatio(25));
    const QRect glass(qRound(uiRatio(5)), (height() - icon) / 2, icon, icon);
    kit::paintAsset(p, QRectF(glass), QStringLiteral("assets/icons/search@3x.png"), QColor(0xFF9E9E9E));
}

// Can be called with no list open. deleteLater is needed because a row calls this from its own
// press handler and must outlive that call. m_popup is cleared at once, so suggestionPopup()
// reports no list before the deletion happens.
void SearchSuggestionBar::closeList()
{
    if (m_popup)
        m_popup->deleteLater();
    m_popup = nullptr;
    m_shown.clear();
}

// Starts from an empty m_shown, as closeList clears it, and keeps the suggestions that contain the
// typed text in any case: "AB" matches "cabin". Deleting the last character lists all suggestions.
void SearchSuggestionBar::openList()
{
    closeList();
    const QString typed = m_field->text();
    for (const QString& s : m_suggestions) {
        if (typed.isEmpty() || s.contains(typed, Qt::CaseInsensitive))
            m_shown << s;
    }
    // As a child of the window the list can reach beyond the bar, and showing it leaves the
    // keyboard focus in the field. If the window destroys it first, the QPointer m_popup turns
    // null.
    QWidget* host = window();
    auto* popup = new QWidget(host);
    popup->setAttribute(Qt::WA_StyledBackground);
    popup->setStyleSheet(QStringLiteral("background: white;"));
    const int listW = qRound(m_args.suggestionsWidth.value_or(uiRatio(200)));
    const QPointF offset = m_args.suggestionsListOffset.value_or(QPointF(-uiRatio(30), height() + uiRatio(5)));
    // The offset counts from the bar's top left corner, here turned into window coordinates.
    const QPoint origin = mapTo(host, QPoint(0, 0)) + offset.toPoint();
    auto* column = new QVBoxLayout(popup);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_shown.isEmpty()) {
        auto* none = new QLabel(kitText(QStringLiteral("tips_nullContent")), popup);
        none->setAlignment(Qt::AlignCenter);
        none->setFont(appTextStyle().font());
        column->addWidget(none);
        popup->setGeometry(QRect(origin, QSize(listW, qRound(uiRatio(60)))));
    } else {
        auto* scroll = new QScrollArea(popup);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->verticalScrollBar()->setStyleSheet(kit::thinScrollBarStyle());
        // Needs no parent: setWidget hands it to the scroll area.
        auto* body = new QWidget;
        auto* rows = new QVBoxLayout(body);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (const QString& s : m_shown) {
            // s is captured by value because closeList clears m_shown before m_onSelect uses the
            // text.
            rows->addWidget(new SuggestionRow(s, [this, s] {
                llog().d(QStringLiteral("点击  ") + s);
                closeList();
                if (m_onSelect)
                    m_onSelect(s);
            }));
        }
        scroll->setWidget(body);
        column->addWidget(scroll);
        // As high as its rows, up to a limit. With uiRatio returning its argument, 3 rows give
        // 120, while 8 rows would need 320 and get 200 with scrolling.
        const int listH = std::min(qRound(uiRatio(200)), int(m_shown.size()) * qRound(uiRatio(40)));
        popup->setGeometry(QRect(origin, QSize(listW, listH)));
    }
    // A child added to a visible window stays hidden until shown; raise() puts it above its
    // siblings.
    popup->show();
    popup->raise();
    m_popup = popup;
}

bool SearchSuggestionBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::FocusOut)
            closeList();
        else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            closeList();
    }
    // The field still handles the event itself.
    return false;
}

SearchSuggestionBar* searchSuggestionBar(TextController* controller, QStringList suggestions,
                                         std::function<void(const QString&)> onSelect, SearchSuggestionBarArgs args,
                                         QWidget* parent)
{
    return new SearchSuggestionBar(controller, std::move(suggestions), std::move(onSelect), std::move(args), parent);
}
