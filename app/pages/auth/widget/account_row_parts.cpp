/*
 * Makes the small display pieces of the account rows, turning design pixels into whole screen
 * pixels through uiRatio. The arrow and the icon paint themselves and let mouse events through, so
 * a tap on them reaches the widget underneath.
 */
#include "pages/auth/widget/account_row_parts.h"

#include "manager/screen/screen_manage.h"
#include "widget/kit_icons.h"

#include <QHBoxLayout>
#include <QWidget>
#include <QPainter>

namespace AccountRowParts {
namespace
{

class ArrowView : public QWidget {
public:
    explicit ArrowView(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(qRound(uiRatio(12)), qRound(uiRatio(20)));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the 2-wide stroke and its round ends: a 12 × 20 widget gets a
        // chevron box of 10 × 14.
        kit::paintChevron(p, QRectF(rect()).adjusted(1, 3, -1, -3), kit::IconDirection::Right, QColor(0xFFC4C4C4), 2);
    }
};

// An asset picture at the widget's size; single-colour icons in the rows' grey.
class AssetIcon : public QWidget {
public:
    AssetIcon(const QString& path, QSize size, QWidget* parent)
        : QWidget(parent)
        , m_path(path)
    {
        // The path doubles as the object name, so an icon can be found by its picture.
        setObjectName(path);
        setFixedSize(size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        kit::paintAsset(p, QRectF(rect()), m_path, QColor(0xFF999999));
    }

private:
    QString m_path;
};

} // namespace

QWidget* forwardArrow(QWidget* parent)
{
    return new ArrowView(parent);
}

QWidget* assetIcon(const QString& path, double width, double height, QWidget* parent)
{
    return new AssetIcon(path, QSize(qRound(uiRatio(width)), qRound(uiRatio(height))), parent);
}

QWidget* rightAligned(const QList<QWidget*>& views, double gap, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(uiRatio(gap)));
    // The stretch comes first and takes up the spare width, which pushes the views to the right
    // edge. Adding them to the layout also makes `box` their parent, so they are deleted with it.
    layout->addStretch(1);
    for (QWidget* view : views)
        layout->addWidget(view, 0, Qt::AlignVCenter);
    return box;
}

} // namespace AccountRowParts
