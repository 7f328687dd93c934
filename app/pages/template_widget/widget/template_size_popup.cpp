/*
 * Lets the user choose label sizes for the library's filter. load gathers the sizes asynchronously
 * and fill builds the search, grid and buttons from them, while showChosen recolours the cells
 * whenever the filter changes. Taps write straight to the shared filter, so the choice lives there
 * and not in the buttons. OK makes the choice the last confirmed one; dismissal goes back to
 * whatever was confirmed last.
 */
#include "pages/template_widget/widget/template_size_popup.h"

#include "common/color/app_colors.h"
#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service_template.h"
#include "manager/screen/screen_manage.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"
#include "widget/input/text_controller.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/null_box_widget.h"
#include "widget/views/search_suggestion_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Used for the cell width, the cell positions and the stretched row alike.
constexpr int kColumns = 4;

// Keeps the first occurrence, so the order in which the sources are added decides the order of the
// grid.
void append(QStringList& sizes, const QString& size)
{
    if (!sizes.contains(size))
        sizes.append(size);
}

// Gives the #rrggbb form that the style sheets below need.
QString colour(QRgb rgb) { return QColor(rgb).name(); }

} // namespace

TemplateSizePopup::TemplateSizePopup(TemplateLibraryContext context, std::function<void()> confirmed, QWidget* parent)
    : TemplatePopupPanel(parent)
    , m_context(std::move(context))
    , m_confirmed(std::move(confirmed))
{
    setObjectName(QStringLiteral("sizePopup"));
    setFixedSize(int(uiRatio(450)), int(uiRatio(380)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(uiRatio(15)), int(uiRatio(15)), int(uiRatio(15)), int(uiRatio(15)));
    // The placeholder takes the role of m_body until the first sizes arrive, so fill can replace
    // it like any later body.
    m_body = loadingBoxWidget(QStringLiteral("loding"), this);
    column->addWidget(m_body);
    // Kept across refills, so a search under way survives new sizes.
    m_search = new TextController(QString(), this);
    // A change of the local labels can add or remove sizes, so it starts a new load while the
    // popup is open.
    m_localWatch = templateLocalDataViewModelProvider().watch([this](const QList<TemplateModel>&) { load(); });
    load();
}

// Each call gets the next number, and an answer counts only if its number is still the newest. If
// load 2 starts before load 1 has answered, m_loads is 2 and the answer to 1 is dropped, in
// whatever order they come.
void TemplateSizePopup::load()
{
    const int load = ++m_loads;
    // The popup may be closed before the service answers; the guarded pointer is then null and the
    // answer is ignored.
    QPointer<TemplateSizePopup> alive(this);
    offeredSizes(m_context, [alive, load](QStringList sizes) {
        if (alive && alive->m_loads == load)
            alive->fill(sizes);
    });
}

void TemplateSizePopup::fill(const QStringList& sizes)
{
    // What was shown goes as a whole: placeholder, or search, grid and buttons.
    m_body->hide();
    // Deletion waits for the event loop, so the old body is hidden first; otherwise it could still
    // be seen beside the new one.
    m_body->deleteLater();
    m_body = new QWidget(this);
    // The cast relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_body);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    // These pointers lead into the old body. They are cleared before the early return for no
    // sizes, so the accessors give null or an empty map rather than widgets about to be deleted.
    m_cells.clear();
    m_searchBar = nullptr;
    m_clean = nullptr;
    m_ok = nullptr;
    // Ends the subscription of the previous fill; a new one is made once the new cells are there.
    m_filterWatch.reset();
    if (sizes.isEmpty()) {
        column->addWidget(nullBoxWidget({.title = QStringLiteral("tips_nullContent")}, m_body));
        return;
    }
    // The handlers below hold the filter by shared pointer, which keeps it alive for as long as
    // they exist.
    const std::shared_ptr<TemplateFilterViewModel> filter = m_context.filter;
    const int inner = width() - int(uiRatio(30));

    SearchSuggestionBarArgs args;
    args.width = inner;
    args.height = uiRatio(40);
    args.suggestionsWidth = inner - uiRatio(20);
    args.bgColor = QColor(0xFFF5F5F5);
    // A picked suggestion only adds: it never takes away a size already chosen.
    m_searchBar = searchSuggestionBar(m_search, sizes, [filter](const QString& size) { filter->selectSize(size, false); }, args, m_body);
    m_searchBar->setObjectName(QStringLiteral("sizeSearch"));
    column->addWidget(m_searchBar);

    auto* title = new QLabel(keyLookup(QStringLiteral("home_selectSize")), m_body);
    column->addWidget(title);

    auto* scroll = new QScrollArea(m_body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(int(uiRatio(200)));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* gridHost = new QWidget;
    // The grey cells stand on the panel's white, not on the window's ground.
    QPalette white = scroll->palette();
    white.setColor(QPalette::Window, Qt::white);
    for (QWidget* ground : {static_cast<QWidget*>(scroll->viewport()), gridHost}) {
        ground->setPalette(white);
        // Without this a plain widget does not paint the palette's window colour at all.
        ground->setAutoFillBackground(true);
    }
    auto* grid = new QGridLayout(gridHost);
    const int spacing = int(uiRatio(10));
    grid->setSpacing(spacing);
    grid->setContentsMargins(0, 0, 0, 0);
    // At a ratio of 1, inner is 420, so (420 - 30 - 12) / 4 gives a width of 94, and 94 / 3.5 a
    // height of 26.
    const int cellW = (inner - (kColumns - 1) * spacing - int(uiRatio(12))) / kColumns;
    for (int i = 0; i < sizes.size(); ++i) {
        auto* cell = new QPushButton(sizes[i], gridHost);
        cell->setObjectName(QStringLiteral("size:") + sizes[i]);
        cell->setFixedSize(cellW, int(cellW / 3.5));
        cell->setCursor(Qt::PointingHandCursor);
        // No second argument here, unlike for a suggestion: tapping a chosen cell takes its size
        // away again. The button is not recoloured here; that follows from the filter's change.
        connect(cell, &QPushButton::clicked, this, [filter, size = sizes[i]] { filter->selectSize(size); });
        grid->addWidget(cell, i / kColumns, i % kColumns, Qt::AlignLeft | Qt::AlignTop);
        // Keyed by the same text the filter stores, which is how showChosen matches cells to
        // chosen sizes.
        m_cells.insert(sizes[i], cell);
    }
    // The rounded-up row count is the index of the first empty row, which takes the spare height:
    // 8 sizes give 11 / 4 = 2, 9 sizes give 3.
    grid->setRowStretch(int(sizes.size() + kColumns - 1) / kColumns, 1);
    // Hands the parentless gridHost over to the scroll area.
    scroll->setWidget(gridHost);
    column->addWidget(scroll);

    auto* buttons = new QHBoxLayout;
    const int gap = int(uiRatio(10));
    buttons->setSpacing(gap);
    m_clean = new QPushButton(keyLookup(QStringLiteral("button_clean")), m_body);
    m_clean->setObjectName(QStringLiteral("cleanButton"));
    m_ok = new QPushButton(keyLookup(QStringLiteral("button_ok")), m_body);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:6px;font-size:%2px;}")
                            .arg(colour(kThemeColor))
                            .arg(int(uiRatio(17))));
    for (QPushButton* b : {m_clean, m_ok}) {
        b->setFixedSize((inner - gap) / 2, int(uiRatio(40)));
        b->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(b);
    }
    connect(m_clean, &QPushButton::clicked, this, [filter] {
        // With nothing chosen the filter is left alone, so no needless change is announced.
        if (!filter->state().sizeList.isEmpty())
            filter->cleanSizeList();
    });
    connect(m_ok, &QPushButton::clicked, this, [this, filter] {
        // Must come before closing: the dismiss handler set in show calls useLast, which would
        // otherwise throw away the sizes just confirmed.
        filter->updateLast();
        // A copy on the stack, because closing may destroy the popup and its members with it; this
        // is not to be touched after closeOwnDialog.
        const std::function<void()> confirmed = m_confirmed;
        closeOwnDialog(this);
        if (confirmed)
            confirmed();
    });
    column->addLayout(buttons);

    m_filterWatch = filter->watch([this](const TemplateDataFilterModel&) { showChosen(); });
    // Colours the new cells for sizes that were already chosen before this fill.
    showChosen();
}

// Reads the choice from the filter each time, so cells, suggestions and the clean button cannot
// drift apart. A chosen size that is not on offer simply has no cell to colour.
void TemplateSizePopup::showChosen()
{
    const QStringList chosen = m_context.filter->state().sizeList;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        const bool on = chosen.contains(it.key());
        // Exposes the state as a property too, so it can be read without parsing the style sheet.
        it.value()->setProperty("chosen", on);
        it.value()->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border-radius:6px;font-size:%3px;}")
                                      .arg(on ? colour(kThemeColor) : QStringLiteral("#F0F0F0"), on ? QStringLiteral("white") : QStringLiteral("black"))
                                      .arg(int(uiRatio(13))));
    }
    // The button takes the lighter colour when there is nothing to clear.
    if (m_clean)
        m_clean->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:6px;font-size:%2px;}")
                                   .arg(colour(chosen.isEmpty() ? kNattierThemeColor : kThemeColor))
                                   .arg(int(uiRatio(17))));
}

// Runs the sources one after another: the signed-in user's categories, the service's, then the
// local labels. With A and B from the first, B and C from the second and C and D stored locally,
// done gets A, B, C, D.
void TemplateSizePopup::offeredSizes(const TemplateLibraryContext& context, std::function<void(QStringList)> done)
{
    const QString device = context.selectDeviceName();
    const TemplateLibraryContext ctx = context;
    const auto local = [ctx](QStringList sizes) {
        // Without an open database the local step adds nothing. Otherwise the list already loaded
        // is preferred, and the database is read only when no view model exists.
        if (ctx.db && ctx.db->isOpen()) {
            for (const TemplateModel& label : templateLocalDataViewModelProvider().exists()
                     ? templateLocalDataViewModelProvider().read()->state()
                     : ctx.db->templates().getAllTemplateModel())
                append(sizes, TemplateFilter::shortSizeText(label.width, label.height));
        }
        return sizes;
    };
    // Holds copies of everything it needs, since offeredSizes has returned long before the answer
    // may come.
    const auto system = [ctx, device, local, done](QStringList sizes) {
        NetServiceTemplate::getTemplateSizeCategory(*ctx.net, device, true, [sizes, local, done](ModelResult<QList<TemplateSizeModel>> part) mutable {
            // A failed request only leaves out its own sizes; done is still called with the rest.
            if (part) {
                for (const TemplateSizeModel& size : *part)
                    append(sizes, TemplateFilter::shortSizeText(size.width, size.height));
            }
            done(local(sizes));
        });
    };
    // Without an account the user's categories are skipped and the chain starts at the service's
    // with an empty list.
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

// Returns null without an overlay service, and confirmed is then never called.
TemplateSizePopup* TemplateSizePopup::show(QWidget* anchor, const TemplateLibraryContext& context, std::function<void()> confirmed)
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return nullptr;
    auto* popup = new TemplateSizePopup(context, std::move(confirmed));
    // The dismiss handler needs only the filter, so it holds that and not the popup.
    std::shared_ptr<TemplateFilterViewModel> filter = context.filter;
    AttachOptions options;
    options.target = anchor;
    // Closed without OK: the choices since the last OK are dropped.
    options.onDismiss = [filter] { filter->useLast(); };
    overlay->showAttached(popup, options);
    return popup;
}
