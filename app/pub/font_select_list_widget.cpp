/*
 * Paints a one-line control that opens an overlay holding a scrolling list of rows. The list
 * watches two shared view models, one for the fonts loaded so far and one for downloads, and a
 * change in either makes it build its rows again from scratch. Scrolling near the bottom asks for
 * the next page. A tap either starts a download or records the pick, hands the font to the
 * caller's callback and refreshes the shared font state. Row indexes are valid for both m_fonts
 * and m_rowWidgets, because each rebuild fills them together in the same order.
 */
#include "pub/font_select_list_widget.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "common/web/url_tool.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/net/font_data_view_model.h"
#include "pages/edit/provider/net/font_down_view_model.h"
#include "widget/app_button.h"
#include "widget/app_text_style.h"
#include "widget/circular_progress.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/drop_down_list.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"
#include "widget/network_image.h"
#include "widget/overlay/overlay_service.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString kSystemFontKey = QStringLiteral("editor_systemFont");

// The 100 × 25 name box: the preview picture (tinted when selected), or the name as text.
class FontNameBox : public QWidget {
public:
    FontNameBox(const FontModel& font, bool selected)
        : m_font(font)
        , m_selected(selected)
    {
        setFixedSize(qRound(uiRatio(100)), qRound(uiRatio(25)));
        // The box covers part of its row, so it lets mouse events through; otherwise a tap on the
        // name would not reach the row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        if (!m_font.image.isEmpty()) {
            // The loader is a child of the box, so it is deleted together with the object its
            // callback captures.
            auto* loader = new NetworkImageLoader(this);
            loader->load(m_font.image, [this](const QPixmap& pix) {
                m_picture = pix;
                update();
            });
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(rect(), Qt::white);
        if (!m_font.image.isEmpty()) {
            if (m_picture.isNull())
                return;  // a picture that cannot be loaded leaves the box empty
            // Scaling goes to device pixels and the ratio is set on the result afterwards, which
            // keeps the picture sharp: a 100 × 25 box at ratio 2 gets a 200 × 50 pixmap drawn at
            // logical size. The aspect ratio is ignored, so the picture is stretched to the box.
            QPixmap pix = m_picture.scaled(size() * devicePixelRatioF(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (m_selected) {
                QPainter tp(&pix);
                // SourceIn keeps the picture's alpha and replaces its colour, so only the glyph
                // shapes turn to the theme colour. The inner scope ends this painter before the
                // pixmap is drawn.
                tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
                tp.fillRect(pix.rect(), QColor::fromRgba(kThemeColor));
            }
            pix.setDevicePixelRatio(devicePixelRatioF());
            p.drawPixmap(0, 0, pix);
            return;
        }
        p.setFont(appTextStyle({.color = m_selected ? kThemeColor : 0xFF000000}).font());
        p.setPen(QColor::fromRgba(m_selected ? kThemeColor : 0xFF000000));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(kitText(m_font.name), Qt::ElideRight, width()));
    }

private:
    FontModel m_font;
    bool m_selected;
    QPixmap m_picture;
};

// One line of the list. It paints the background, check mark, download icon and separator itself,
// while the name box, spinner and info button are child widgets placed by
// FontSelectList::rebuild(). The public fields are plain inputs set before the row is shown;
// changing one later needs an update() to become visible.
class FontRow : public QWidget {
public:
    FontRow(double height, bool separator)
        : m_separator(separator)
    {
        setFixedHeight(qRound(height));
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the row when the pointer enters or leaves, which the underMouse() test
        // in paintEvent depends on.
        setAttribute(Qt::WA_Hover);
    }
    std::function<void()> onTap;
    bool selected = false;
    bool downloaded = false;
    bool downloading = false;
    int contentLeft = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), underMouse() ? QColor(kHoverGreyBackgroundColor) : QColor(Qt::white));
        if (selected) {
            const double s = uiRatio(15);
            // The mark is centred 20 units left of the name. With contentLeft 35 and a scale of 1
            // it spans x from 7.5 to 22.5, inside the left margin.
            kit::paintCheckMark(p, QRectF(contentLeft - uiRatio(20) - s / 2, (height() - s) / 2, s, s), QColor::fromRgba(kThemeColor));
        }
        // The icon shows only while neither flag is set. During a download the spinner child takes
        // its place, and a downloaded font shows neither.
        if (!downloaded && !downloading) {
            const double s = uiRatio(25);
            const QRectF r(width() - uiRatio(20) - s, (height() - s) / 2, s, s);
            kit::paintAsset(p, r, QStringLiteral("assets/icons/font_download@2x.png"), QColor(0xFF616161));
        }
        if (m_separator)
            p.fillRect(QRectF(0, height() - 1 - uiRatio(1), width(), uiRatio(1)), QColor(kBoardColor));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A release outside the row cancels the tap. The handler may lead to a rebuild that
        // discards this row, so no member should be used after the call.
        if (rect().contains(e->position().toPoint()) && onTap)
            onTap();
    }

private:
    bool m_separator;
};

// The face of the info button. The icon is drawn into an offscreen image first, because
// recolouring with SourceIn directly on the widget would also affect what is already painted
// there.
class NoticeFace : public QWidget {
public:
    NoticeFace()
    {
        const int s = qRound(uiRatio(30));
        setFixedSize(s, s);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The notice picture drawn in black.
        QImage black(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        black.setDevicePixelRatio(devicePixelRatioF());
        // A new QImage has undefined contents, and SourceIn relies on alpha, so the image must
        // start fully transparent.
        black.fill(Qt::transparent);
        QPainter tp(&black);
        kit::paintAsset(tp, QRectF(rect()), QStringLiteral("assets/icons/blue_notice@2x.png"));
        tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tp.fillRect(QRectF(rect()), Qt::black);
        // Painting on the image has to end before the image is drawn.
        tp.end();
        p.drawImage(QRectF(rect()), black);
    }
};

class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& text, QString address)
        : QLabel(text)
        , m_address(std::move(address))
    {
        setCursor(Qt::PointingHandCursor);
        setFont(appTextStyle({.color = 0xFF2196F3, .fontSize = uiRatio(9)}).font());
        setStyleSheet(QStringLiteral("color: #2196F3; background: transparent;"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (const auto error = UrlTool::openURL(m_address))
            llog().w(*error);
    }

private:
    QString m_address;
};

} // namespace

FontSelectList::FontSelectList(QString currentName, FontSelect onSelect, double rowHeight, double listWidth, bool separator,
                               QWidget* parent)
    : QWidget(parent)
    , m_current(std::move(currentName))
    , m_onSelect(std::move(onSelect))
    , m_rowHeight(rowHeight > 0 ? rowHeight : uiRatio(50))
    , m_listWidth(listWidth > 0 ? listWidth : uiRatio(200))
    , m_separator(separator)
{
    const int gap = qRound(uiRatio(10));
    // The height is five rows plus the gap that boxRect() leaves free at the top: rows of 50 and a
    // gap of 10 give 260, of which the box takes 250.
    setFixedSize(qRound(m_listWidth), qRound(m_rowHeight * 5) + gap);
    m_scroll = new QScrollArea(this);
    m_scroll->setGeometry(boxRect());
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: white; border: %1px solid #E0E0E0; }")
                                .arg(std::max(1, qRound(uiRatio(1)))));
    m_scroll->verticalScrollBar()->setStyleSheet(kit::thinScrollBarStyle());
    auto* body = new QWidget;
    body->setStyleSheet(QStringLiteral("background: white;"));
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_scroll->setWidget(body);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { maybeLoadMore(); });

    m_fontsWatch = fontDataViewModelProvider().watch([this](const FontDataState&) { rebuild(); });
    m_downsWatch = fontDownViewModelProvider().watch([this](const QStringList&) { rebuild(); });
    // watch() reports later changes only, so the first rows are built here from whatever is
    // already loaded. The page request comes after that, when the watchers are in place to hear of
    // its result.
    rebuild();
    fontDataViewModelProvider().read()->loadNextPage();
}

QRect FontSelectList::boxRect() const
{
    const int gap = qRound(uiRatio(10));
    return QRect(0, gap, width(), height() - gap);
}

int FontSelectList::rowCount() const
{
    return int(m_rowWidgets.size());
}

QWidget* FontSelectList::row(int index) const
{
    return index >= 0 && index < rowCount() ? m_rowWidgets[size_t(index)] : nullptr;
}

bool FontSelectList::rowSelected(int index) const
{
    // The cast holds because rebuild() puts nothing but FontRow objects into m_rowWidgets. An
    // index out of range gives null and so false; the next two methods work the same way.
    auto* r = static_cast<FontRow*>(row(index));
    return r && r->selected;
}

bool FontSelectList::rowDownloaded(int index) const
{
    auto* r = static_cast<FontRow*>(row(index));
    return r && r->downloaded;
}

bool FontSelectList::rowDownloading(int index) const
{
    auto* r = static_cast<FontRow*>(row(index));
    return r && r->downloading;
}

QWidget* FontSelectList::infoButton(int index) const
{
    QWidget* r = row(index);
    // Null for a bad index and also for row 0, which gets no info button.
    return r ? r->findChild<AppButton*>() : nullptr;
}

// Replaces every row with a new one made from the current state of both view models. Closures in
// the rows hold an index rather than a font, which stays correct because rows and m_fonts are
// always replaced together.
void FontSelectList::rebuild()
{
    const int scrollPos = m_scroll->verticalScrollBar()->value();
    for (QWidget* w : m_rowWidgets)
        w->deleteLater();
    m_rowWidgets.clear();
    while (QLayoutItem* item = m_rows->takeAt(0))
        delete item;

    m_fonts = fontDataViewModelProvider().read()->state().fonts;
    auto downs = fontDownViewModelProvider().read();
    // A pick made in this list wins over the name it was opened with.
    const QString chosen = m_picked.isEmpty() ? m_current : m_picked;
    const int contentW = qRound(uiRatio(300));
    const int left = qRound(uiRatio(35));
    const int right = qRound(uiRatio(20));
    for (int i = 0; i < m_fonts.size(); ++i) {
        const FontModel& font = m_fonts.at(i);
        auto* r = new FontRow(m_rowHeight, m_separator);
        // A font without a preview picture counts as present, so it can be picked without a
        // download.
        r->downloaded = downs->hasDownFont(font.name) || font.image.isEmpty();
        r->downloading = downs->isDownLoading(font.name);
        // The first row also matches the translated system font label, since tapRow() reports that
        // label instead of the row's own name when the font id is 0.
        r->selected = chosen == font.name || (i == 0 && chosen == kitText(kSystemFontKey));
        r->contentLeft = left;
        // The 2 taken off leaves room for the box border. A list 200 wide gives 198, which puts
        // the 30-wide info button at x = 198 - 25 - 30 - 20 = 123 at a scale of 1.
        const int rowW = std::min(contentW, int(m_listWidth) - 2);
        auto* name = new FontNameBox(font, r->selected);
        name->setParent(r);
        name->move(left, (r->height() - name->height()) / 2);
        if (r->downloading && !r->downloaded) {
            const double s = uiRatio(20);
            auto* spinner = new CircularProgress(QColor(0xFF2196F3), s, uiRatio(2), r);
            spinner->move(rowW - right - qRound(s), (r->height() - qRound(s)) / 2);
        }
        if (i > 0) {
            AppButton* info = appButton({.title = {}, .onTap = [this, i] { showLicence(i); }, .width = uiRatio(30),
                                         .height = uiRatio(30), .bgColor = QColor(Qt::transparent), .customChild = new NoticeFace},
                                        r);
            info->move(rowW - qRound(uiRatio(25)) - info->width() - right, (r->height() - info->height()) / 2);
        }
        r->onTap = [this, i] { tapRow(i); };
        m_rows->addWidget(r);
        r->show();  // the list is on screen already; rows show now, not at the next turn
        m_rowWidgets.push_back(r);
    }
    // Takes up spare height so that fewer than five rows stay at the top instead of spreading out.
    m_rows->addStretch();
    // The body must get its new size before the position is restored, because setValue() clamps to
    // the scroll bar's current range.
    m_scroll->widget()->adjustSize();
    m_scroll->verticalScrollBar()->setValue(scrollPos);
}

void FontSelectList::maybeLoadMore()
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // Asks early, with at most two rows left below the visible part: for rows of 50, once 100
    // pixels or fewer remain. This also holds when everything fits, as maximum and value are then
    // both 0.
    if (bar->maximum() - bar->value() <= qRound(m_rowHeight * 2))
        fontDataViewModelProvider().read()->loadNextPage();
}

void FontSelectList::tapRow(int index)
{
    if (index < 0 || index >= m_fonts.size())
        return;
    // A copy, because the calls below can lead to rebuild(), which replaces m_fonts and would
    // leave a reference dangling.
    const FontModel font = m_fonts.at(index);
    // The tap that starts a download selects nothing; picking the font takes another tap once it
    // is here.
    if (!rowDownloaded(index)) {
        fontDownViewModelProvider().read()->downFont(font);
        return;
    }
    m_picked = font.name;
    if (font.id != 0) {
        if (m_onSelect)
            m_onSelect(index, font);
    } else {
        // For id 0 the caller gets a fresh model holding only the id and the translated label, not
        // the row's other data.
        FontModel system;
        system.id = 0;
        system.name = kitText(kSystemFontKey);
        if (m_onSelect)
            m_onSelect(index, system);
    }
    // m_picked must be set before this call, so that a rebuild caused by it puts the check mark on
    // the new row.
    fontDataViewModelProvider().read()->refreshUI();
}

void FontSelectList::showLicence(int index)
{
    if (index < 0 || index >= m_fonts.size())
        return;
    const FontModel font = m_fonts.at(index);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, qRound(uiRatio(10)), 0, qRound(uiRatio(10)));
    auto* copyright = new QLabel(font.copyright);
    copyright->setWordWrap(true);
    copyright->setFont(appTextStyle().font());
    column->addWidget(copyright);
    column->addStretch();
    column->addWidget(new LinkLabel(font.protocolName, font.protocolLink), 0, Qt::AlignLeft);
    content->setFixedWidth(qRound(uiRatio(400) - uiRatio(80)));
    customDialog({.title = font.name, .contentWidget = content, .oktitle = QStringLiteral("iUnderstand"),
                  .cancelTitle = QString(), .width = uiRatio(400)});
}

FontSelectListWidget::FontSelectListWidget(FontSelect onSelect, QString currentName, double rowHeight, double listHeight,
                                           double width, QWidget* parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
    , m_current(std::move(currentName))
    , m_rowHeight(rowHeight > 0 ? rowHeight : uiRatio(50))
    , m_listHeight(listHeight)
{
    setFixedSize(qRound(width > 0 ? width : uiRatio(200)), qRound(uiRatio(40)));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The label is translated while painting, so a repaint is enough after a language change.
    onLanguageChanged(this, [this] { update(); });
}

QString FontSelectListWidget::displayText() const
{
    return QStringLiteral("   ") + kitText(m_current);
}

void FontSelectListWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = uiRatio(8);
    p.setBrush(Qt::white);
    p.setPen(hasFocus() ? QPen(QColor::fromRgba(kThemeColor), 1) : QPen(Qt::NoPen));
    // The half-pixel inset keeps the one-pixel focus outline inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    const AppTextStyle style = appTextStyle();
    p.setFont(style.font());
    p.setPen(QColor::fromRgba(style.color));
    const int arrowW = qRound(uiRatio(30));
    p.drawText(rect().adjusted(0, 0, -arrowW, 0), Qt::AlignCenter,
               p.fontMetrics().elidedText(displayText(), Qt::ElideRight, width() - arrowW));
    const QRectF arrow(width() - arrowW, (height() - uiRatio(15)) / 2, arrowW, uiRatio(15));
    kit::paintAsset(p, arrow, QStringLiteral("assets/icons/tool_down_arrow@2x.png"), QColor(0xFF616161));
}

// Shows a new list below the overlay service's control, starting from m_current. Picks go to the
// callback and do not change m_current here.
void FontSelectListWidget::open()
{
    OverlayService* service = overlayService();
    // Checked before the list is created, since the list has no parent that would delete it.
    if (!service)
        return;
    const ArrowButtonConfig config{.dx = 0, .dy = 0, .separator = true};
    // The list height the panels pass changes nothing: the list is five rows high.
    auto* list = new FontSelectList(m_current, m_onSelect, m_rowHeight, width(), config.separator);
    service->showAttached(list, {.target = this, .alignment = config.alignment, .offset = QPointF(config.dx, config.dy),
                                 .animationMs = 100});
}

void FontSelectListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

void FontSelectListWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Down)
        open();
    else
        QWidget::keyPressEvent(event);
}

FontSelectListWidget* fontSelectListWidget(FontSelect onSelect, const QString& currentName, double rowHeight,
                                           double listHeight, double width, QWidget* parent)
{
    return new FontSelectListWidget(std::move(onSelect), currentName, rowHeight, listHeight, width, parent);
}
