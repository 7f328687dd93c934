#include "pages/template_widget/widget/template_size_popup.h"

#include "common/color/app_colors.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service_template.h"
#include "manager/screen/screen_manage.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/null_box_widget.h"

#include "l10n/localize.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace TemplateSizePopup {
namespace {

void append(QStringList& sizes, const QString& size)
{
    if (!sizes.contains(size))
        sizes.append(size);
}

void fill(QWidget* panel, const TemplateLibraryContext& context, const QStringList& sizes, std::function<void()> confirmed)
{
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(int(uiRatio(15)), int(uiRatio(15)), int(uiRatio(15)), int(uiRatio(15)));
    if (sizes.isEmpty()) {
        column->addWidget(nullBoxWidget({.title = QStringLiteral("tips_nullContent")}, panel));
        return;
    }
    auto* title = new QLabel(keyLookup(QStringLiteral("home_selectSize")), panel);
    column->addWidget(title);
    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(int(uiRatio(200)));
    scroll->setWidgetResizable(true);
    auto* gridHost = new QWidget;
    auto* grid = new QGridLayout(gridHost);
    grid->setSpacing(int(uiRatio(10)));
    std::shared_ptr<TemplateFilterViewModel> filter = context.filter;
    QList<QPushButton*> toggles;
    for (int i = 0; i < sizes.size(); ++i) {
        auto* toggle = new QPushButton(sizes[i], gridHost);
        toggle->setObjectName(QStringLiteral("size:") + sizes[i]);
        toggle->setCheckable(true);
        toggle->setChecked(filter->state().sizeList.contains(sizes[i]));
        toggle->setStyleSheet(QStringLiteral("QPushButton{background:#F0F0F0;color:black;border-radius:6px;padding:6px;}"
                                             "QPushButton:checked{background:%1;color:white;}")
                                  .arg(QColor(kThemeColor).name()));
        QObject::connect(toggle, &QPushButton::clicked, toggle, [filter, size = sizes[i]] { filter->selectSize(size); });
        grid->addWidget(toggle, i / 4, i % 4);
        toggles.append(toggle);
    }
    scroll->setWidget(gridHost);
    column->addWidget(scroll);
    auto* buttons = new QHBoxLayout;
    auto* clean = new QPushButton(keyLookup(QStringLiteral("button_clean")), panel);
    clean->setObjectName(QStringLiteral("cleanButton"));
    auto* ok = new QPushButton(keyLookup(QStringLiteral("button_ok")), panel);
    ok->setObjectName(QStringLiteral("okButton"));
    for (QPushButton* b : {clean, ok}) {
        b->setFixedHeight(int(uiRatio(40)));
        b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:6px;font-size:17px;}")
                             .arg(QColor(kThemeColor).name()));
        buttons->addWidget(b);
    }
    QObject::connect(clean, &QPushButton::clicked, panel, [filter, toggles] {
        if (filter->state().sizeList.isEmpty())
            return;
        filter->cleanSizeList();
        for (QPushButton* t : toggles)
            t->setChecked(false);
    });
    QObject::connect(ok, &QPushButton::clicked, panel, [filter, confirmed, panel] {
        filter->updateLast();
        closeOwnDialog(panel);
        confirmed();
    });
    column->addLayout(buttons);
}

} // namespace

void offeredSizes(const TemplateLibraryContext& context, std::function<void(QStringList)> done)
{
    const QString device = context.selectDeviceName();
    const TemplateLibraryContext ctx = context;
    const auto local = [ctx](QStringList sizes) {
        if (ctx.db && ctx.db->isOpen()) {
            for (const TemplateModel& label : templateLocalDataViewModelProvider().exists()
                     ? templateLocalDataViewModelProvider().read()->state()
                     : ctx.db->templates().getAllTemplateModel())
                append(sizes, TemplateFilter::shortSizeText(label.width, label.height));
        }
        return sizes;
    };
    const auto system = [ctx, device, local, done](QStringList sizes) {
        NetServiceTemplate::getTemplateSizeCategory(*ctx.net, device, true, [sizes, local, done](ModelResult<QList<TemplateSizeModel>> part) mutable {
            if (part) {
                for (const TemplateSizeModel& size : *part)
                    append(sizes, TemplateFilter::shortSizeText(size.width, size.height));
            }
            done(local(sizes));
        });
    };
    if (!ctx.signedIn())
        return system({});
    NetServiceTemplate::getTemplateSizeCategory(*ctx.net, device, false, [system](ModelResult<QList<TemplateSizeModel>> part) {
        QStringList sizes;
        if (part) {
            for (const TemplateSizeModel& size : *part)
                append(sizes, TemplateFilter::shortSizeText(size.width, size.height));
        }
        system(sizes);
    });
}

void show(QWidget* anchor, const TemplateLibraryContext& context, std::function<void()> confirmed)
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("sizePopup"));
    panel->setFixedSize(int(uiRatio(450)), int(uiRatio(380)));
    panel->setStyleSheet(QStringLiteral("#sizePopup{background:white;border-radius:8px;}"));
    auto* loading = new QVBoxLayout(panel);
    loading->addWidget(loadingBoxWidget(QStringLiteral("loding"), panel));
    std::shared_ptr<TemplateFilterViewModel> filter = context.filter;
    AttachOptions options;
    options.target = anchor;
    options.onDismiss = [filter] {
        // Closed without OK: the choices since the last OK are dropped.
        filter->useLast();
    };
    overlay->showAttached(panel, options);
    QPointer<QWidget> alive(panel);
    offeredSizes(context, [alive, context, confirmed](QStringList sizes) {
        if (!alive)
            return;
        qDeleteAll(alive->children());
        fill(alive, context, sizes, confirmed);
    });
}

} // namespace TemplateSizePopup
