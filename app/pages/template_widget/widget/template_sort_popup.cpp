/*
 * Builds a fixed-size column of flat buttons, one for each sort value, and wires them to the
 * shared filter. Text, icon, object name and value come from the same loop index, so a row's
 * position is the number handed to setSort. A click sets the sort, runs the caller's callback and
 * closes the dialog, in that order, so the callback already sees the new sort. show() creates the
 * popup and hands it to the overlay service.
 */
#include "pages/template_widget/widget/template_sort_popup.h"

#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "widget/kit_icons.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Rows are made for the sort values 0 to 3, and sortKey and sortIcon are asked for each of them.
constexpr int kOrders = 4;

} // namespace

TemplateSortPopup::TemplateSortPopup(std::shared_ptr<TemplateFilterViewModel> filter, std::function<void()> chosen, QWidget* parent)
    : TemplatePopupPanel(parent)
{
    setObjectName(QStringLiteral("sortPopup"));
    // The same font measures the texts and draws the rows, so the width found below matches what
    // is shown. The pixel size stays at 1 or more because Qt rejects a size of 0.
    QFont font = this->font();
    font.setPixelSize(qMax(1, int(uiRatio(13))));
    // As wide as the widest text in the current language, plus room for the icon and margins.
    int widest = 0;
    for (int sort = 0; sort < kOrders; ++sort)
        widest = qMax(widest, QFontMetrics(font).horizontalAdvance(keyLookup(TemplateFilterViewModel::sortKey(sort))));
    // Before scaling, four rows of 40 and margins of 10 above and below make 180; another row
    // needs a larger height.
    setFixedSize(widest + int(uiRatio(165)), int(uiRatio(180)));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, int(uiRatio(10)), 0, int(uiRatio(10)));
    column->setSpacing(0);
    for (int sort = 0; sort < kOrders; ++sort) {
        auto* row = new QPushButton(keyLookup(TemplateFilterViewModel::sortKey(sort)), this);
        row->setObjectName(QStringLiteral("sort:%1").arg(sort));
        row->setFont(font);
        row->setFixedHeight(int(uiRatio(40)));
        row->setIcon(kit::assetIcon(TemplateFilterViewModel::sortIcon(sort)));
        row->setIconSize(QSize(int(uiRatio(15)), int(uiRatio(15))));
        row->setCursor(Qt::PointingHandCursor);
        // The last row needs no line under it.
        row->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding-left:%1px;color:black;background:transparent;"
                                          "border:none;%2}QPushButton:hover{background:#F0F0F0;}")
                               .arg(int(uiRatio(20)))
                               .arg(sort + 1 < kOrders ? QStringLiteral("border-bottom:1px solid #EEEEEE;") : QString()));
        // The captures are copies, so the filter stays alive as long as this connection does.
        connect(row, &QPushButton::clicked, this, [this, filter, chosen, sort] {
            filter->setSort(sort);
            if (chosen)
                chosen();
            closeOwnDialog(this);
        });
        column->addWidget(row);
        m_rows.append(row);
    }
    column->addStretch();
}

TemplateSortPopup* TemplateSortPopup::show(QWidget* anchor, std::shared_ptr<TemplateFilterViewModel> filter, std::function<void()> chosen)
{
    OverlayService* overlay = overlayService();
    // Without an overlay service no popup is created, so callers must expect null.
    if (!overlay)
        return nullptr;
    auto* popup = new TemplateSortPopup(std::move(filter), std::move(chosen));
    AttachOptions options;
    options.target = anchor;
    overlay->showAttached(popup, options);
    return popup;
}
