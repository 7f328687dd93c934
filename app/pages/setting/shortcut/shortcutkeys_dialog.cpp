/*
 * Builds the table once, in the constructor, from getRowData(): each row becomes a tile with the
 * keys on the left and the translated description on the right. KeyCapsPicture settles its size,
 * caps and image when it is made, and painting only chooses between image and caps. Nothing here
 * watches the language, so an open table keeps the texts it was opened with.
 */
#include "pages/setting/shortcut/shortcutkeys_dialog.h"

#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/setting/shortcut/short_ck.h"
#include "widget/app_text_style.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/kit_text.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/tile_widget.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The picture of a key combination: the asset when the bundle has it, else the keys drawn
// as caps.
class KeyCapsPicture : public QWidget {
public:
    KeyCapsPicture(const ShortCK& row, QWidget* parent) : QWidget(parent), m_caps(shortcutKeyCaps(row.titleKey))
    {
        const QSize size = shortcutPictureSize(row.widthFactor);
        setFixedSize(qRound(uiRatio(size.width())), qRound(uiRatio(size.height())));
        // A file that exists but cannot be decoded leaves the pixmap null, and painting then falls
        // back to the caps.
        if (QFileInfo::exists(row.imagePath))
            m_picture = QPixmap(row.imagePath);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!m_picture.isNull()) {
            // Stretched to the whole widget, so the proportions come from the row's width factor
            // and not from the image file.
            painter.drawPixmap(rect(), m_picture);
            return;
        }
        painter.setFont(appTextStyle({.fontSize = uiRatio(12)}).font());
        const double gap = uiRatio(4);
        double x = 0;
        for (const QString& cap : m_caps) {
            const bool separator = cap == QStringLiteral("/");
            // A cap is as wide as its text plus 12, but at least 26. At a scale of 1 a text of 8
            // gets a box of 26 and the next cap starts at 30; a text of 30 gets 42 and the next
            // starts at 46. Caps that run past the widget's right edge are cut off.
            const double w = separator ? uiRatio(10) : std::max(uiRatio(26), painter.fontMetrics().horizontalAdvance(cap) + uiRatio(12));
            const QRectF box(x, uiRatio(4), w, height() - uiRatio(8));
            if (!separator) {
                painter.setPen(QColor(0xFFBFBFBF));
                painter.setBrush(QColor(0xFFF5F5F5));
                painter.drawRoundedRect(box, uiRatio(4), uiRatio(4));
            }
            // Set again for each cap, since the box before it was drawn with the lighter outline
            // pen.
            painter.setPen(QColor(0xFF333333));
            painter.drawText(box, Qt::AlignCenter, cap);
            x += w + gap;
        }
    }

private:
    QStringList m_caps;
    QPixmap m_picture;
};

} // namespace

ShortcutkeysDialog::ShortcutkeysDialog(double width, double height, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(qRound(width), qRound(height - kDialogTitleWidgetHeight()));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the list follow the width of the view; without it the list would stay at its own size
    // hint.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("background: white;"));
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const ShortCK& row : getRowData()) {
        auto* text = new QLabel(kitText(row.titleKey));
        // On the right in every language, as in the rest of the window.
        text->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        // Long names (German, Russian) take the whole right part and a second line.
        text->setWordWrap(true);
        text->setFixedSize(qRound(uiRatio(250)), qRound(uiRatio(40)));
        text->setFont(appTextStyle({.fontSize = uiRatio(14)}).font());
        // The numbers fit exactly: of the 550 units the padding takes 60 and the description 250,
        // which leaves 240, the width of the widest picture. Widening one of them means taking
        // from another.
        rows->addWidget(tileWidget(uiRatio(50), {.textWidgt = new KeyCapsPicture(row, nullptr),
                                                 .rightWidget = text,
                                                 .rightWidgetSize = QSize(qRound(uiRatio(250)), qRound(uiRatio(40))),
                                                 .showCutOffLine = true,
                                                 .padding = QMargins(qRound(uiRatio(30)), 0, qRound(uiRatio(30)), 0),
                                                 .width = width}));
    }
    // Takes up spare height, so the rows keep to the top when the view is taller than the list.
    rows->addStretch();
    scroll->setWidget(list);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void showShortcutkeysDialog()
{
    // Looked up before the content is made, so that without a service no widget is left with no
    // owner.
    OverlayService* service = overlayService();
    if (!service)
        return;
    const double width = uiRatio(550);
    auto* content = new ShortcutkeysDialog(width, kPrintDialogH());
    service->showDialog(publicDialogWidget(content, QStringLiteral("setting_Shortcutkeys"),
                                           {.width = width, .height = kPrintDialogH(), .bgColor = QColor(0xFFEBEBEB)}));
}
