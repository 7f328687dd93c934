#include "widget/overlay/app_overlay.h"

#include "common/log/llog.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "widget/circular_progress.h"
#include "widget/filled_box.h"
#include "widget/kit_text.h"
#include "widget/overlay/overlay_service.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr QRgb kLoadingMask = 0x8C000000;  // black at 55 %

QLabel* whiteText(const QString& key, double fontSize, QWidget* parent)
{
    auto* label = new QLabel(kitText(key), parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(appTextStyle({.fontSize = fontSize}).font());
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    onLanguageChanged(label, [label, key] { label->setText(kitText(key)); });
    return label;
}

OverlayService* service()
{
    OverlayService* s = overlayService();
    if (!s)
        llog().w(QStringLiteral("no overlay service over the window yet"));
    return s;
}

} // namespace

void showToastLocalize(const QString& text, Qt::Alignment alignment)
{
    OverlayService* s = service();
    if (!s)
        return;
    auto* box = new FilledBox(QColor::fromRgba(0xCF000000), 10);
    const int width = qRound(uiRatio(200));
    const int pad = qRound(uiRatio(10));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(pad, 0, pad, 0);
    QLabel* label = whiteText(text, uiRatio(14), box);
    layout->addWidget(label);
    // 60 high, higher when a long message needs more lines, so none of it is cut.
    box->setFixedSize(width, qMax(qRound(uiRatio(60)), label->heightForWidth(width - 2 * pad) + 2 * pad));
    s->showToast(box, alignment);
}

void showLodingLocalize(const QString& msg)
{
    OverlayService* s = service();
    if (!s)
        return;
    auto* box = new FilledBox(Qt::black, 6);
    box->setFixedSize(qRound(uiRatio(150)), qRound(uiRatio(150)));
    auto* layout = new QVBoxLayout(box);
    auto* spinner = new CircularProgress(Qt::white, uiRatio(36), uiRatio(4), box);
    if (msg.isEmpty()) {
        layout->addWidget(spinner, 0, Qt::AlignCenter);
    } else {
        layout->addStretch();
        layout->addWidget(spinner, 0, Qt::AlignHCenter);
        layout->addStretch();
        layout->addWidget(whiteText(msg, uiRatio(14), box));
        layout->addStretch();
    }
    s->showLoading(box, QColor::fromRgba(kLoadingMask));
}

void dismissLoading()
{
    if (OverlayService* s = service(); s && s->loadingOpen())
        s->dismiss();
}

void dismissDialog(const std::optional<QString>& tag)
{
    if (OverlayService* s = service())
        s->dismiss(tag);
}

void closeOwnDialog(QWidget* widget)
{
    OverlayService* s = service();
    if (s && !s->closeDialogOf(widget))
        s->dismiss();
}
