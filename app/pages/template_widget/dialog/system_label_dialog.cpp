/*
 * Lets the user pick a paper for a printer model and, depending on the mode flag, opens it as a
 * new label or hands it to a callback. The view model holds the device name, the selected tab and
 * the paged papers; watches on it and on its paging controller rebuild the tabs, the device
 * selector and the grid, so a click changes state first and the widgets follow. A click on a card
 * goes through eventFilter to its DoubleTap and ends in chooseLabel or openCustom. Both dialogs
 * wrap the same widget and are closed by tag, so the mode must match the tag the panel was shown
 * under.
 */
#include "pages/template_widget/dialog/system_label_dialog.h"

#include "common/clock/timer.h"
#include "common/color/app_colors.h"
#include "common/extension/double_extension.h"
#include "common/log/llog.h"
#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/provider/printer_info_view_model.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/home/widget/template_cell.h"
#include "pages/home/widget/template_grid_view.h"
#include "pages/template_widget/dialog/show_new_custom_label_dialog.h"
#include "pages/template_widget/provider/get_type_list.h"
#include "pages/template_widget/provider/new_template_view_model.h"
#include "pages/template_widget/tool/template_tool.h"
#include "tool/timer/double_tap.h"
#include "widget/app_button.h"
#include "widget/arrow_list_button.h"
#include "widget/circular_progress.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/null_box_widget.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// All three are milliseconds: the tap window of a card, the wait from the opened tab to closing
// the dialog, and the wait from the refresh callback to hiding the loading overlay.
constexpr qint64 kTapWindowMs = 180;
constexpr qint64 kCloseAfterOpenMs = 150;
constexpr qint64 kRefreshCloseMs = 500;

// Falls back to the local models while the catalogue list is empty, so the selector can still
// offer devices.
QList<PrinterInfoModel> catalogueModels()
{
    const std::shared_ptr<PrinterInfoViewModel> catalogue = printerInfoViewModelProvider().read();
    return catalogue->models().isEmpty() ? catalogue->localModels() : catalogue->models();
}

// The line stays one pixel thick at any UI scale, since only here the size skips uiRatio; the
// layout stretches the other dimension.
QWidget* divider(QWidget* parent, bool vertical = false)
{
    auto* line = new QWidget(parent);
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    // A child widget does not paint its palette's Window colour by itself; without this the line
    // would be invisible.
    line->setAutoFillBackground(true);
    QPalette grey = line->palette();
    grey.setColor(QPalette::Window, QColor(0xFFEBEBEB));
    line->setPalette(grey);
    return line;
}

// Returned without a parent: syncGrid installs the event filter on it and passes it to the grid
// like a paper card.
QWidget* customCardWidget()
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("customCard"));
    card->setCursor(Qt::PointingHandCursor);
    card->setAttribute(Qt::WA_StyledBackground);
    // The object name in the selector limits the border to the card, and the labels inside switch
    // theirs off as well.
    card->setStyleSheet(QStringLiteral("#customCard { background: white; border: 1px solid #E0E0E0; border-radius: %1px; }"
                                       "#customCard:hover { border: 1px solid #BDBDBD; }")
                            .arg(int(uiRatio(8))));
    auto* column = new QVBoxLayout(card);
    auto* plus = new QLabel(QStringLiteral("+"), card);
    QFont big = plus->font();
    big.setPixelSize(int(uiRatio(64)));
    plus->setFont(big);
    plus->setAlignment(Qt::AlignCenter);
    plus->setStyleSheet(QStringLiteral("color: #9E9E9E; border: none;"));
    auto* title = new QLabel(keyLookup(QStringLiteral("custom_template")), card);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: #9E9E9E; border: none;"));
    column->addStretch();
    column->addWidget(plus);
    column->addWidget(title);
    column->addStretch();
    return card;
}

} // namespace

// The view model is read first because buildDeviceRow already needs its state. The watches come
// after the widgets, as their callbacks use m_types and m_grid.
SystemLabel::SystemLabel(bool isOnlyUsePapercode, std::function<void(const TemplateModel&)> onBackPapercode, QWidget* parent)
    : QWidget(parent)
    , m_isOnlyUsePapercode(isOnlyUsePapercode)
    , m_onBackPapercode(std::move(onBackPapercode))
    , m_vm(newTemplateViewModelProvider().read(isOnlyUsePapercode))
{
    // The whole body below the title bar.
    setMinimumSize(int(uiRatio(1000)), int(uiRatio(600)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildDeviceRow(column);
    column->addWidget(divider(this));

    auto* lower = new QHBoxLayout;
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(0);
    auto* typeScroll = new QScrollArea(this);
    typeScroll->setFrameShape(QFrame::NoFrame);
    typeScroll->setFixedWidth(int(uiRatio(300)));
    typeScroll->setWidgetResizable(true);
    typeScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_types = new QWidget;
    m_types->setObjectName(QStringLiteral("typeColumn"));
    // The layout installs itself on m_types, so the pointer can be dropped; rebuildTypes gets it
    // back through layout() and relies on it being a QVBoxLayout.
    new QVBoxLayout(m_types);
    typeScroll->setWidget(m_types);
    lower->addWidget(typeScroll);
    lower->addWidget(divider(this, true));

    auto* gridBox = new QWidget(this);
    auto* gridLayout = new QVBoxLayout(gridBox);
    gridLayout->setContentsMargins(int(uiRatio(20)), int(uiRatio(20)), int(uiRatio(10)), 0);
    // Tiles at most 240 wide and as high as wide, 20 apart.
    m_grid = new TemplateGridView(TemplateGridLayout{uiRatio(240), uiRatio(20), uiRatio(20), 1.0}, gridBox);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    gridLayout->addWidget(m_grid);
    lower->addWidget(gridBox, 1);
    column->addLayout(lower, 1);

    // The grid callback holds the view model weakly, so it does not prolong its life and does
    // nothing once it is gone.
    std::weak_ptr<NewTemplateViewModel> vm = m_vm;
    m_grid->onNearEnd = [vm] {
        if (auto model = vm.lock())
            model->pagingController()->requestNextPage();
    };
    m_watch = m_vm->watch([this](const NewSizeModel&) {
        rebuildTypes();
        // The change can start in the selector's own row callback, by way of chooseDevice, so the
        // selector must outlive this call and is deleted later.
        if (auto* selector = qobject_cast<ArrowListButton*>(m_deviceSelector))
            selector->deleteLater();
        m_deviceSelector = nullptr;
        // The device box exists by now, so no column is needed: only a fresh selector showing the
        // current device is added.
        buildDeviceRow(nullptr);
    });
    m_pagingWatch = m_vm->pagingController()->watch([this](const TemplatePagingState&) { syncGrid(); });
    // Shows what the state holds already; the next page is requested last, when the paging watch
    // can pass its arrival to syncGrid.
    rebuildTypes();
    syncGrid();
    m_vm->pagingController()->requestNextPage();
}

// Card taps end after a delay and check this flag, so one that is still pending does not touch a
// destroyed panel.
SystemLabel::~SystemLabel() { *m_alive = false; }

QString SystemLabel::printName() const { return m_vm->state().printName; }

// Null while no loaded page holds the custom entry, which is recognised by its name.
QWidget* SystemLabel::customCard() const
{
    for (const Card& card : m_cards)
        if (card.label.name == NewTemplateViewModel::customName())
            return card.widget;
    return nullptr;
}

// Builds the box with caption and refresh button on the first call only; each call adds a new
// selector, so the caller must have discarded the old one. The column is used just for that first
// call.
void SystemLabel::buildDeviceRow(QVBoxLayout* column)
{
    if (!m_deviceBox) {
        m_deviceBox = new QWidget(this);
        m_deviceBox->setFixedHeight(int(uiRatio(80)));
        auto* row = new QHBoxLayout(m_deviceBox);
        row->setContentsMargins(int(uiRatio(30)), 0, int(uiRatio(30)), 0);
        auto* caption = new QLabel(keyLookup(QStringLiteral("editor_templateDevice")) + QStringLiteral(":"), m_deviceBox);
        caption->setFont(appTextStyle().font());
        // A long translation widens the caption instead of being cut: with a scaled minimum of 120
        // and a text 150 wide, the minimum becomes 150.
        caption->setMinimumWidth(std::max(int(uiRatio(120)), caption->sizeHint().width()));
        row->addWidget(caption);
        AppButtonArgs refresh;
        refresh.title = QStringLiteral("⟳");
        refresh.width = uiRatio(60);
        refresh.height = uiRatio(30);
        refresh.bgColor = QColor(0xFFF5F5F5);
        refresh.fontSize = uiRatio(18);
        refresh.onTap = [this] { refreshDevices(); };
        auto* refreshButton = new AppButton(refresh, m_deviceBox);
        refreshButton->setObjectName(QStringLiteral("refreshDevices"));
        row->addWidget(refreshButton);
        row->addStretch();
        if (column)
            column->addWidget(m_deviceBox);
    }
    std::vector<ArrowListModel> rows;
    for (const PrinterInfoModel& model : catalogueModels())
        rows.push_back({1, model.deviceName, std::nullopt});
    ArrowListButtonArgs args;
    args.listWidth = uiRatio(250);
    args.titleLeft = uiRatio(9);
    auto* selector = bttonArrowListWidget(
        rows, [this](int, const QString& name) { chooseDevice(name); }, m_vm->state().printName, uiRatio(250), args,
        m_deviceBox);
    selector->setObjectName(QStringLiteral("deviceSelector"));
    // Index 1 lies right after the caption, so a rebuilt selector returns to its place before the
    // refresh button. The cast holds because the box was given a QHBoxLayout above.
    static_cast<QHBoxLayout*>(m_deviceBox->layout())->insertWidget(1, selector);
    m_deviceSelector = selector;
}

// Switches this panel first, then the shared printer selection. A name that the catalogue does not
// know still changes the panel but leaves the shared selection as it was.
void SystemLabel::chooseDevice(const QString& deviceName)
{
    m_vm->updateDev(deviceName);
    if (const std::optional<PrinterInfoModel> model = printerInfoViewModelProvider().read()->getPrinterInfoModel(deviceName))
        selectPrinterViewModelProvider().read()->update(*model, true);
}

void SystemLabel::refreshDevices()
{
    showLodingLocalize(QStringLiteral("tips_updating"));
    // Neither callback captures the panel, so both may run after it has closed.
    printerInfoViewModelProvider().read()->refreshConfig([] {
        // The loading overlay keeps the dialog open meanwhile; close only what is still loading.
        appClock().schedule(kRefreshCloseMs, [] { dismissLoading(); });
    });
}

// Empties the tab column and fills it again with one of three contents: a spinner while loading,
// an error note, or one button per label type. It runs on view model changes and on changes of the
// type list.
void SystemLabel::rebuildTypes()
{
    const QString name = m_vm->state().printName;
    // The type list is watched per device name, so a new name needs a new subscription. The flag
    // covers the first run with an empty name, which would equal the initial m_typesFor and never
    // be watched.
    if (name != m_typesFor || !m_typesWatched) {
        // Flag and name are stored before the watch call, so a rebuild started from within it
        // would not subscribe again.
        m_typesWatched = true;
        m_typesFor = name;
        m_typesWatch = getTypeListProvider().watch(name, [this](const TypeListState&) { rebuildTypes(); });
    }
    const TypeListState types = getTypeListProvider().read(name)->state();
    QLayout* layout = m_types->layout();
    // takeAt hands over the layout item only, so item and widget are released separately. The
    // widget goes later because a tab's own tap can lead here through updateTypeId; the trailing
    // stretch has no widget.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    auto* column = static_cast<QVBoxLayout*>(layout);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (types.loading) {
        auto* spinner = new CircularProgress(QColor::fromRgba(kThemeColor), uiRatio(36), uiRatio(4), m_types);
        spinner->setObjectName(QStringLiteral("typesLoading"));
        column->addWidget(spinner, 1, Qt::AlignCenter);
        return;
    }
    if (types.error) {
        auto* note = new QLabel(QStringLiteral("error"), m_types);
        note->setObjectName(QStringLiteral("typesError"));
        note->setAlignment(Qt::AlignCenter);
        column->addWidget(note, 1);
        return;
    }
    // Selection goes by position, not by type id, which is why a tab tap passes both to the view
    // model.
    const int selected = m_vm->state().typeIndex;
    for (int i = 0; i < types.types.size(); ++i) {
        const LabelTypeModel type = types.types[i];
        const bool on = i == selected;
        AppButtonArgs tab;
        tab.title = type.typeName;
        tab.width = uiRatio(300);
        tab.height = uiRatio(50);
        tab.radius = 0;
        tab.bgColor = on ? QColor(kThemeColor) : QColor(Qt::white);
        tab.titleColor = on ? Qt::white : Qt::black;
        tab.onTap = [this, type, i] { m_vm->updateTypeId(type.id, i); };
        auto* button = new AppButton(tab, m_types);
        button->setObjectName(QStringLiteral("typeTab%1").arg(i));
        column->addWidget(button);
    }
    // Takes up the spare height, so that a few tabs stay together at the top.
    column->addStretch();
}

// Papers with a code show their name in every tab. One without a code shows its size in tab 0, as
// width x height, and its name elsewhere. chooseLabel gives such labels one common name, so the
// size is what tells them apart.
QString SystemLabel::cardTitle(const TemplateModel& label) const
{
    if (!label.paperCode.isEmpty() || m_vm->state().typeIndex != 0)
        return label.name;
    return doubleExtione::stringToIntOrDouble(label.width) + QStringLiteral(" x ")
           + doubleExtione::stringToIntOrDouble(label.height);
}

QWidget* SystemLabel::makeCard(const TemplateModel& label)
{
    if (label.name == NewTemplateViewModel::customName())
        return customCardWidget();
    TemplateCellArgs args;
    args.imageUrl = label.preview;
    args.titleTextStyle = appTextStyle({.color = 0xFF202020, .fontSize = uiRatio(13), .fontWeight = 700});
    args.sizeTextStyle = appTextStyle({.color = 0xFFBFBFBF, .fontSize = uiRatio(12)});
    // templateCell takes the height before the width, the reverse of the order in the title.
    TemplateCell* cell = templateCell(cardTitle(label), label.height, label.width, args);
    cell->setCursor(Qt::PointingHandCursor);
    return cell;
}

// Brings the grid in line with the paging state by adding only what is new, so loaded cards
// survive further pages. With 20 cards and 40 items, only items 20 to 39 become widgets.
void SystemLabel::syncGrid()
{
    const TemplatePagingState paging = m_vm->pagingController()->state();
    // Fewer pages than shown means the list has started over: going from 3 pages to 0 clears the
    // grid. m_shownPages begins at -1, so the first call has nothing to clear.
    if (paging.pages < m_shownPages || (paging.pages == 0 && !m_cards.empty())) {
        // The entries go before the cells, so m_cards keeps no pointers to widgets the grid gives
        // up, and their DoubleTap objects go with them.
        m_cards.clear();
        m_grid->setCells({});
    }
    m_shownPages = paging.pages;
    QList<QWidget*> added;
    for (qsizetype i = qsizetype(m_cards.size()); i < paging.items.size(); ++i) {
        const TemplateModel label = paging.items[i];
        QWidget* widget = makeCard(label);
        widget->installEventFilter(this);
        const bool custom = label.name == NewTemplateViewModel::customName();
        std::weak_ptr<bool> alive = m_alive;
        // The label is captured by copy because the paging list may change before the tap window
        // ends. The panel is captured raw, hence the check of the alive flag first.
        auto tap = std::make_unique<DoubleTap>(nullptr, nullptr, kTapWindowMs, [this, alive, label, custom] {
            if (alive.expired() || !*alive.lock())
                return;
            custom ? openCustom() : chooseLabel(label);
        });
        m_cards.push_back(Card{widget, label, std::move(tap)});
        added << widget;
    }
    if (!added.isEmpty())
        m_grid->appendCells(added);

    // The note is made anew on each call, so it vanishes as soon as items arrive; deleting a null
    // pointer does nothing.
    delete m_gridNote;
    m_gridNote = nullptr;
    // An empty list counts as "no papers" only after a page has come; with 0 pages it is merely
    // not loaded yet. An error takes precedence for the text.
    if (paging.error || (paging.pages > 0 && paging.items.isEmpty())) {
        QWidget* note = nullBoxWidget({.title = paging.error ? QStringLiteral("NetworkCode6") : QStringLiteral("tips_nullTemplate")});
        note->setParent(m_grid->viewport());
        note->setGeometry(m_grid->viewport()->rect());
        // A widget given a new parent is hidden until shown explicitly.
        note->show();
        m_gridNote = note;
    }
}

// Turns a left-button release on a card into a tap; other events take the default path. Returning
// true keeps the release from reaching the card itself.
bool SystemLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (Card& card : m_cards) {
            if (card.widget != watched)
                continue;
            if (card.label.name != NewTemplateViewModel::customName())
                llog().d(card.label.name);
            card.tap->onTapUp();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// In picker mode the label goes back to the caller unchanged. Otherwise two copies are made: `doc`
// for the recent list, which keeps its preview, and `opened` for the editor, with no preview and
// an id of its own.
void SystemLabel::chooseLabel(const TemplateModel& label)
{
    if (m_isOnlyUsePapercode) {
        // The callback runs before the dismissal, which may destroy the panel and the callback
        // with it.
        if (m_onBackPapercode)
            m_onBackPapercode(label);
        dismissDialog(QString::fromLatin1(kPaperCodeSelectDialogTag));
        return;
    }
    TemplateModel doc = label;
    // One reading of the clock feeds all three time fields, so they cannot disagree.
    const QDateTime now = QDateTime::currentDateTime();
    doc.createTime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    doc.updateTime = doc.createTime;
    doc.updateTimeStamp = now.toMSecsSinceEpoch();
    if (doc.paperCode.isEmpty())
        doc.name = keyLookup(QStringLiteral("NewTemplate"));
    TemplateModel opened = doc;
    opened.preview.clear();
    opened.localUUID = RecordSupport::newUUID();
    // The callback owns a share of the view model and does not use the panel, so the recent list
    // is updated even if the panel has gone.
    std::shared_ptr<NewTemplateViewModel> vm = m_vm;
    TemplateTool::openTemplate(true, opened, false, [vm, doc](bool) {
        vm->addToLastUse(doc);
        // The tab is shown first, then the dialog goes.
        appClock().schedule(kCloseAfterOpenMs, [] { dismissDialog(QString::fromLatin1(kNewSystemLabelDialogTag)); });
    });
}

// In picker mode the custom entry is returned with the current device and a localized paper code.
// Otherwise a second dialog takes over; it gets one callback to close this one and one to record
// the label created.
void SystemLabel::openCustom()
{
    if (m_isOnlyUsePapercode) {
        if (m_onBackPapercode) {
            TemplateModel custom = NewTemplateViewModel::customEntry();
            custom.device = m_vm->state().printName;
            custom.paperCode = keyLookup(QStringLiteral("papercodeCustom"));
            m_onBackPapercode(custom);
        }
        dismissDialog(QString::fromLatin1(kPaperCodeSelectDialogTag));
        return;
    }
    std::shared_ptr<NewTemplateViewModel> vm = m_vm;
    showNewCustomLabelDialog(
        m_vm->state().printName, [] { dismissDialog(QString::fromLatin1(kNewSystemLabelDialogTag)); },
        [vm](const TemplateModel& created) {
            TemplateModel recent = created;
            // Uses the same common name that chooseLabel gives to papers without a code.
            recent.name = keyLookup(QStringLiteral("NewTemplate"));
            vm->addToLastUse(recent);
        });
}

void showNewSystemLabelDialog()
{
    // The limit is tested before the tag, so at the limit the toast appears even while the dialog
    // is open.
    if (editAllEditorBoardViewModelProvider().read()->boards().size() >= TemplateTool::kMaxOpenTemplates) {
        showToastLocalize(QStringLiteral("maxOpen5Template"));
        return;
    }
    OverlayService* overlay = overlayService();
    if (!overlay || overlay->dialogTags().contains(QLatin1String(kNewSystemLabelDialogTag)))
        return;
    PublicDialogArgs frame;
    frame.width = uiRatio(1000);
    // 650 less the panel's minimum height of 600 leaves 50 for the title bar, all in scaled units.
    frame.height = uiRatio(650);
    frame.dialogBgColor = Qt::white;
    DialogOptions options;
    options.tag = QLatin1String(kNewSystemLabelDialogTag);
    overlay->showDialog(publicDialogWidget(new SystemLabel, QStringLiteral("NewTemplate"), frame), options);
}

// Opens no tab itself, so the limit on open labels is not checked here. The true flag puts the
// panel in picker mode, where `onBack` receives the choice.
void showPaperCodeSelect(std::function<void(const TemplateModel&)> onBack)
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    PublicDialogArgs frame;
    frame.width = uiRatio(1000);
    frame.height = uiRatio(650);
    frame.dialogBgColor = Qt::white;
    DialogOptions options;
    options.tag = QLatin1String(kPaperCodeSelectDialogTag);
    overlay->showDialog(publicDialogWidget(new SystemLabel(true, std::move(onBack)), QStringLiteral("selectPaper"), frame),
                        options);
}
