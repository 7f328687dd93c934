/*
 * Stacks a picture or a spinner above a grey, word-wrapped message in a column of fixed size. Both
 * constructors get the message from greyMessage, which looks a key up and renews the text on a
 * language change, and keep the label for titleLabel(). The free functions just allocate the
 * widget with the given parent.
 */
#include "widget/views/null_box_widget.h"

#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "widget/circular_progress.h"
#include "common/color/app_colors.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The lambda holds its own copy of the key, because the translated text in the label could not be
// looked up again in another language.
QLabel* greyMessage(const QString& key, QWidget* parent)
{
    auto* label = new QLabel(kitText(key), parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(appTextStyle({.color = kGrayTextColor, .fontSize = uiRatio(16)}).font());
    label->setStyleSheet(QStringLiteral("color: #BFBFBF; background: transparent;"));
    onLanguageChanged(label, [label, key] { label->setText(kitText(key)); });
    return label;
}

class Picture : public QWidget {
public:
    Picture(QString asset, int side)
        : m_asset(std::move(asset))
    {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        kit::paintAsset(p, QRectF(rect()), m_asset);
    }

private:
    QString m_asset;
};

} // namespace

NullBoxWidget::NullBoxWidget(NullBoxArgs args, QWidget* parent)
    : QWidget(parent)
{
    // Only the width can be overridden; the height stays at uiRatio(200).
    setFixedSize(qRound(args.width.value_or(uiRatio(200))), qRound(uiRatio(200)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new Picture(args.imageName, qRound(uiRatio(100))), 0, Qt::AlignHCenter);
    m_title = greyMessage(args.title, this);
    column->addWidget(m_title);
    // Takes the height left over, so the picture and message stay at the top.
    column->addStretch();
}

NullBoxWidget* nullBoxWidget(NullBoxArgs args, QWidget* parent)
{
    return new NullBoxWidget(std::move(args), parent);
}

LoadingBoxWidget::LoadingBoxWidget(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(qRound(uiRatio(200)), qRound(uiRatio(150)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(uiRatio(20)));
    // This stretch and the one at the end share the spare height equally, which centres the
    // spinner and message.
    column->addStretch();
    column->addWidget(new CircularProgress(QColor::fromRgba(kThemeColor), uiRatio(36), uiRatio(4)), 0, Qt::AlignHCenter);
    m_title = greyMessage(title, this);
    // Holds the label at its hinted height, leaving the spare height to the stretches.
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(m_title);
    column->addStretch();
}

LoadingBoxWidget* loadingBoxWidget(const QString& title, QWidget* parent)
{
    return new LoadingBoxWidget(title, parent);
}
