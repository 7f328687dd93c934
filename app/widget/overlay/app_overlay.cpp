#include "widget/overlay/app_overlay.h"

#include "common/log/llog.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "widget/circular_progress.h"
#include "widget/filled_box.h"
#include "widget/kit_text.h"
#include "widget/overlay/overlay_service.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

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

// The width of the widest run without white space in the label's text.
int longestWord(const QLabel* label)
{
    const QFontMetricsF metrics(label->font());
    double widest = 0;
    for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return int(std::ceil(widest)) + 1;
}

// The text with a break chance between the characters of every word wider than `room`, so that a
// long key or path wraps inside the box instead of running out at both sides.
QString breakable(const QString& text, const QFont& font, int room)
{
    const QFontMetricsF metrics(font);
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        const QString word = text.mid(start, end - start);
        if (metrics.horizontalAdvance(word) <= room) {
            out += word;
        } else {
            for (qsizetype i = 0; i < word.size(); ++i) {
                out += word.at(i);
                if (i + 1 < word.size() && !word.at(i).isHighSurrogate() && word.at(i) != QChar(0x200B)
                    && word.at(i + 1) != QChar(0x200B))
                    out += QChar(0x200B);
            }
        }
        while (end < text.size() && text.at(end).isSpace())
            out += text.at(end++);
        start = end;
    }
    return out;
}

OverlayService* service()
{
    OverlayService* s = overlayService();
    if (!s)
        llog().w(QStringLiteral("no overlay service over the window yet"));
    return s;
}

} // namespace

void showToastLocalize(const QString& text, Qt::Alignment alignment, ToastKind kind)
{
    OverlayService* s = service();
    if (!s)
        return;
    auto* box = new FilledBox(QColor::fromRgba(0xCF000000), 10);
    const int pad = qRound(uiRatio(10));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(pad, 0, pad, 0);
    QLabel* label = whiteText(text, uiRatio(14), box);
    layout->addWidget(label);
    // Sized for the window as it is when the toast appears and whenever it resizes: a toast made
    // before the window has its size would be squeezed otherwise.
    auto window = std::make_shared<QSize>();
    const auto fit = [box, label, pad, text, window] {
        const int margin = qRound(uiRatio(20));
        const int least = qRound(uiRatio(60));
        const int boxWidth = qRound(uiRatio(200));
        const QString shown = kitText(text);
        label->setText(shown);
        // 200 wide, wider for a word that needs it up to the window's width; never narrower.
        const int widest = window->isEmpty() ? boxWidth : std::max(boxWidth, window->width() - 2 * margin);
        const int width = std::clamp(longestWord(label) + 2 * pad, boxWidth, widest);
        label->setText(breakable(shown, label->font(), width - 2 * pad));
        // 60 high, higher when a long message needs more lines, so none of it is cut.
        int height = std::max(least, label->heightForWidth(width - 2 * pad) + 2 * pad);
        if (!window->isEmpty())
            height = std::min(height, std::max(least, window->height() - 2 * margin));
        box->setFixedSize(width, height);
    };
    fit();
    onLanguageChanged(label, fit);
    s->showToast(box, {alignment, kind, [window, fit](QSize size) {
                           *window = size;
                           fit();
                       }});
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
