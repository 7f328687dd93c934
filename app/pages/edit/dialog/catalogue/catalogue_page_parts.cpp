/*
 * Dresses a picker page and builds the widgets around its grid. The caller passes the actions in
 * as functions, and the bar has no parent until the caller puts it in a layout. The Import button
 * comes back with the bar so that the page can switch it on and off; a cover drawn over the button
 * follows that state through an event filter.
 */
#include "pages/edit/dialog/catalogue/catalogue_page_parts.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/input/text_controller.h"
#include "widget/kit_text.h"
#include "widget/views/search_suggestion_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

int px(double design)
{
    return int(std::round(uiRatio(design)));
}

class BottomBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.fillRect(QRect(0, 0, width(), 1), QColor(0xFFE0E0E0));
    }
};

// Over a button while it is disabled: its ground in the translucent theme colour, so a button
// that does nothing does not look as if it did.
class DisabledLook : public QWidget {
public:
    explicit DisabledLook(AppButton* button)
        : QWidget(button)
        , m_button(button)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The size is taken once, here, so the button must already have its final size.
        setGeometry(button->rect());
        button->installEventFilter(this);
        setVisible(!button->isEnabled());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The event arrives after the change, so isEnabled() already gives the new state.
        // Returning false lets the button handle the event too.
        if (event->type() == QEvent::EnabledChange)
            setVisible(!m_button->isEnabled());
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const double radius = uiRatio(6);
        const QRectF box(rect());
        // The solid white hides the title and ground painted by the button itself; the translucent
        // colour alone would let them show through.
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, radius, radius);
        // fromRgba keeps the alpha of the value, which the QColor constructor taking a QRgb would
        // drop.
        p.setBrush(QColor::fromRgba(kNattierBlueColor267ECA));
        p.drawRoundedRect(box, radius, radius);
        const AppTextStyle style = m_button->titleTextStyle();
        p.setFont(style.font());
        p.setPen(QColor::fromRgba(style.color));
        p.drawText(rect(), Qt::AlignCenter, kitText(m_button->args().title));
    }

private:
    AppButton* m_button;
};

} // namespace

void setUpCataloguePage(QWidget* page)
{
    // A child widget fills itself with its Window colour only when auto-fill is on, so both
    // settings are needed.
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, QColor(0xFFF8F8F8));
    page->setPalette(pal);
    page->setFixedSize(px(1000), px(650) - px(50));
}

SearchSuggestionBar* catalogueSearchBar(TextController* text, std::function<void(const QString&)> search)
{
    SearchSuggestionBarArgs args;
    args.width = uiRatio(240) * 0.8;
    args.height = uiRatio(30);
    args.showSuggestion = false;
    args.onSubmit = search;
    args.onCleanTap = [text, search] {
        text->setText({});
        search({});
    };
    return searchSuggestionBar(text, {}, {}, args);
}

CatalogueBottomBar catalogueBottomBar(std::function<void()> cancel, std::function<void()> import)
{
    auto* bar = new BottomBar;
    bar->setFixedHeight(px(80));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, px(20), 0);
    row->setSpacing(px(20));
    row->addStretch();
    const QColor theme = QColor::fromRgba(kThemeColor);
    row->addWidget(appButton({.title = QStringLiteral("button_cancel"), .onTap = std::move(cancel), .width = uiRatio(200),
                              .height = uiRatio(40), .bgColor = QColor(Qt::white), .borderColor = theme, .titleColor = theme}));
    AppButton* importButton = appButton({.title = QStringLiteral("button_import"), .onTap = std::move(import),
                                         .width = uiRatio(200), .height = uiRatio(40), .titleColor = QColor(Qt::white)});
    // The button owns the cover as its parent. It is made after the button has been given its
    // width and height.
    new DisabledLook(importButton);
    row->addWidget(importButton);
    return {bar, importButton};
}
