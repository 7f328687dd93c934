/*
 * Builds a dialog panel of fixed size in the constructor: an optional title bar, then a box around
 * the caller's content, then a stretch. The size is read from the arguments once, so a caller with
 * larger content runs sizedToContent first and passes its result on. Painting fills the rounded
 * panel, and the resize handler cuts the widget to the same corners so that the title bar and
 * content follow them too.
 */
#include "widget/dialog/public_dialog_widget.h"
#include "widget/dialog/sized_to_content.h"

#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/app_text_style.h"
#include "common/color/app_colors.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

namespace {

// The content box: filled with its colour, holding the content at its own size.
class ContentBox : public QWidget {
public:
    // A null content is allowed and leaves an empty box. The alignment keeps the content at its
    // own size at the top centre; without it the layout would stretch the content to the box.
    ContentBox(QWidget* content, QColor fill, QMargins padding)
        : m_fill(fill)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(padding);
        if (content)
            layout->addWidget(content, 0, Qt::AlignTop | Qt::AlignHCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // With a fully transparent fill nothing is painted, and the panel's own background shows
        // through.
        if (m_fill.alpha())
            QPainter(this).fillRect(rect(), m_fill);
    }

private:
    QColor m_fill;
};

} // namespace

PublicDialogWidget::PublicDialogWidget(QWidget* content, QString titleKey, PublicDialogArgs args, QWidget* parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    // Fixed before the title bar is built, because the title's width and the cross's position
    // below are computed from width().
    setFixedSize(qRound(m_args.width.value_or(kPrintDialogW())), qRound(m_args.height.value_or(kPrintDialogH())));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (m_args.showBlueTitleWidget) {
        m_titleBar = new QWidget(this);
        m_titleBar->setFixedHeight(qRound(kDialogTitleWidgetHeight()));
        m_titleBar->setAutoFillBackground(true);
        QPalette pal = m_titleBar->palette();
        pal.setColor(QPalette::Window, QColor::fromRgba(kThemeColor));
        m_titleBar->setPalette(pal);

        m_title = new QLabel(m_titleBar);
        m_title->setFont(appTextStyle({.color = 0xFFFFFFFF, .fontSize = uiRatio(20)}).font());
        m_title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        const int left = qRound(uiRatio(30));
        const int right = qRound(uiRatio(60));
        // The 60 on the right is the cross's 50 plus its gap of 10. At scale 1 a panel 500 wide
        // gives a title from 30 to 440, where the cross begins.
        m_title->setGeometry(left, 0, width() - left - right, m_titleBar->height());
        // On the left whatever the title's direction: the window is laid out left to right in
        // every language, and the close cross stands on the right.
        m_title->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        const auto setTitle = [this, titleKey] {
            // QLabel does not shorten text itself, so the title is cut to the label's width here
            // and the tooltip carries it whole. Both depend on the translation, hence the rerun on
            // a language change.
            m_title->setText(m_title->fontMetrics().elidedText(kitText(titleKey), Qt::ElideRight, m_title->width()));
            m_title->setToolTip(kitText(titleKey));
        };
        setTitle();
        onLanguageChanged(m_title, setTitle);

        if (m_args.showCloseBtn) {
            m_close = appButton({.title = QStringLiteral("\u2715"),
                                 .onTap = [this] {
                                     // A caller's handler replaces the closing, so it has to close
                                     // the dialog itself if that is wanted.
                                     if (m_args.onTapClose)
                                         m_args.onTapClose();
                                     else
                                         closeOwnDialog(this);
                                 },
                                 .width = uiRatio(50),
                                 .height = kDialogTitleWidgetHeight(),
                                 .bgColor = QColor(Qt::transparent),
                                 .titleColor = QColor(Qt::white),
                                 .fontSize = uiRatio(20)},
                                m_titleBar);
            m_close->move(width() - qRound(uiRatio(10)) - m_close->width(), 0);
        }
        // Without a title bar this block is skipped, and titleBar(), titleLabel() and
        // closeButton() return null.
        column->addWidget(m_titleBar);
    }
    m_contentBox = new ContentBox(content, m_args.bgColor, m_args.padding);
    column->addWidget(m_contentBox, 0, Qt::AlignTop);
    // The stretch takes the spare height, which keeps the content box directly under the title
    // bar.
    column->addStretch();
}

void PublicDialogWidget::paintEvent(QPaintEvent*)
{
    if (!m_args.dialogBgColor.alpha())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_args.dialogBgColor);
    const double r = uiRatio(16);
    p.drawRoundedRect(rect(), r, r);
}

void PublicDialogWidget::resizeEvent(QResizeEvent*)
{
    // Everything inside is clipped to the panel's rounded corners.
    QPainterPath path;
    const double r = uiRatio(16);
    path.addRoundedRect(QRectF(rect()), r, r);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

PublicDialogWidget* publicDialogWidget(QWidget* content, const QString& titleKey, PublicDialogArgs args, QWidget* parent)
{
    return new PublicDialogWidget(content, titleKey, std::move(args), parent);
}

PublicDialogArgs sizedToContent(const QWidget* content, PublicDialogArgs args)
{
    // The content must not be null. Each dimension takes the larger of size and minimum: 300x100
    // with a minimum of 320x80 counts as 320x100. With a padding of 10 all round and a title bar
    // 50 high, the frame becomes 340x170.
    const QSize inner = content->size().expandedTo(content->minimumSize());
    args.width = inner.width() + args.padding.left() + args.padding.right();
    args.height = inner.height() + args.padding.top() + args.padding.bottom()
                  + (args.showBlueTitleWidget ? qRound(kDialogTitleWidgetHeight()) : 0);
    return args;
}
