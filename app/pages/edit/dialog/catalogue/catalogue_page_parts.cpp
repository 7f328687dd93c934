#include "pages/edit/dialog/catalogue/catalogue_page_parts.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/input/text_controller.h"
#include "widget/views/search_suggestion_bar.h"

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

} // namespace

void setUpCataloguePage(QWidget* page)
{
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
                                         .width = uiRatio(200), .height = uiRatio(40), .titleColor = QColor(Qt::white),
                                         .disabledBgColor = QColor::fromRgba(kNattierBlueColor267ECA)});
    row->addWidget(importButton);
    return {bar, importButton};
}
