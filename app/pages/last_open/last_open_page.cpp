/*
 * Shows the recent list as cards and carries out what the user picks on a card. The page holds the
 * view model, watches its list and builds fresh cards when it changes. A left click reaches edit()
 * through the event filter, while the card menu leads to edit, print, share or remove. Edit hands
 * the entry back to the view model with an opener over TemplateTool; print and share first fetch
 * the label itself. Their callbacks hold copies of what they need, not the page. When the label
 * cannot be found, edit and share end in showDeleteDialog.
 */
#include "pages/last_open/last_open_page.h"

#include "common/log/llog.h"
#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "manager/net/net_service_template.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/widget/home_public_center_widget.h"
#include "pages/home/widget/refresh_button.h"
#include "pages/home/widget/template_cell.h"
#include "pages/home/widget/template_grid_view.h"
#include "pages/last_open/provider/last_open_view_model.h"
#include "pages/template_widget/provider/bound_spreadsheet.h"
#include "pages/template_widget/tool/template_tool.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The dynamic property that carries an entry's hiveID on its card, so the event filter can look
// the entry up in the current list.
const char* const kEntryProperty = "lastOpenEntry";

// The recent list's ways of opening a label, over TemplateTool.
class TemplateToolOpener : public LastOpenTemplateOpener {
public:
    // The two local ways answer through the return value, the two service ways through done.
    bool openLocalTemplateWithID(const QString& localDirectoryName) override
    {
        return TemplateTool::openLocalTemplateWithID(localDirectoryName);
    }
    bool openLocalHistoryTemplateWithID(const QString& localDirectoryName) override
    {
        return TemplateTool::openLocalHistoryTemplateWithID(localDirectoryName);
    }
    void openCloudTemplateWithID(qint64 id, Done done) override { TemplateTool::openCloudTemplateWithID(id, std::move(done)); }
    void openNetTemplateWithID(qint64 id, Done done) override { TemplateTool::openNetTemplateWithID(id, std::move(done)); }
};

// Both conditions must hold: an entry of storage type 2 with a user id is not a system one.
bool isSystemEntry(const LastOpenModel& entry) { return entry.localStorageType == 2 && entry.userId == 0; }

// Whether an open of the entry meets the limit of open tabs (the open has shown its toast).
bool refusedByLimit(const LastOpenModel& entry)
{
    const std::shared_ptr<EditAllEditorBoardViewModel> workspace = editAllEditorBoardViewModelProvider().read();
    if (workspace->boards().size() < TemplateTool::kMaxOpenTemplates)
        return false;
    // A label that already has a board needs no new tab, so a full workspace does not refuse it.
    if (workspace->getLabelEditBoard(entry.localUUID, entry.id))
        return false;
    // An entry opened by its number counts as refused here without asking whether the service
    // still has the label.
    if (entry.id > 0)
        return true;
    // A local key the store does not hold is refused before the limit is asked.
    return entry.localHistoryPrintDevice ? hiveDB().templateHistory().checkHasTemplateHistoryModel(entry.localDirectoryName)
                                         : hiveDB().templates().checkHasTemplateModel(entry.localDirectoryName);
}

// The label of an entry: the local one with its folder name, else the service's by the key.
void getTemplateModel(bool isSystem, const QString& key, const QString& localDirectoryName,
                      std::function<void(std::optional<TemplateModel>)> done)
{
    // The local store wins over the service, and done then runs before this function returns.
    if (!localDirectoryName.isEmpty() && hiveDB().templates().checkHasTemplateModel(localDirectoryName))
        return done(hiveDB().templates().getTemplateModel(localDirectoryName));
    // Zero is also what toLongLong gives for a text that is no number, so the flag is checked as
    // well: "123" gives 123 and true, "abc" gives 0 and false.
    bool isNumber = false;
    const qint64 id = key.toLongLong(&isNumber);
    // Print-history copies and never-uploaded labels have no number to ask the service for.
    if (!isNumber || id <= 0)
        return done(std::nullopt);
    // A failed request and a reply without a label both reach done as nullopt.
    NetServiceTemplate::getTemplateInfo(netSerice(), id, isSystem, [done = std::move(done)](auto got) {
        done(got.ok() ? got.value() : std::nullopt);
    });
}

} // namespace

LastOpenPage::LastOpenPage(LastOpenPageServices services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_holder(lastOpenViewModelProvider().read())
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    AppButton* refresh = homeRefreshButton(30, 22, [this] { m_holder->reloadData(); }, content);
    m_refresh = refresh;
    column->addWidget(refresh, 0, Qt::AlignLeft);
    column->addSpacing(int(uiRatio(20)));
    m_list = new QWidget(content);
    auto* listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list, 1);

    m_panel = homePublicCenterWidget(content, width(), height(), this);

    // Both calls come after m_list exists, since rebuild passes it on as the place for the cards.
    // The direct call fills the page from the state the view model already holds.
    m_watch = m_holder->watch([this](const QList<LastOpenModel>& entries) { rebuild(entries); });
    rebuild(m_holder->state());
}

// The flag turns false before the members and the child cards are torn down. Once m_alive itself
// is destroyed, the weak pointer in a card's menu callback has expired, so either state stops the
// callback before it touches the page.
LastOpenPage::~LastOpenPage() { *m_alive = false; }

void LastOpenPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The panel takes the content area the home shell gives the page.
    m_panel->setPanelSize(width(), height());
    m_panel->move(0, 0);
}

// Cards are not updated in place: a new set is built for each published list. showTemplateCards
// takes m_grid and m_empty by reference, so the page's pointers follow whichever of the two is now
// shown.
void LastOpenPage::rebuild(const QList<LastOpenModel>& entries)
{
    QList<QWidget*> cards;
    for (const LastOpenModel& entry : entries) {
        TemplateCellArgs args;
        args.imageUrl = entry.preview;
        args.localDirectoryName = entry.localDirectoryName;
        // The mere presence of a device marks a history copy, even when its text is empty.
        args.isHistory = entry.localHistoryPrintDevice.has_value();
        args.printNum = entry.printNum;
        args.rightMenuTitleList = QList{TemplateCellMenuType::edit, TemplateCellMenuType::print, TemplateCellMenuType::share,
                                        TemplateCellMenuType::delete_};
        // A weak pointer, so that a card does not keep the flag alive after the page is gone.
        std::weak_ptr<bool> alive = m_alive;
        // The entry is captured by value because the list it comes from is replaced on a reload,
        // which the delete action itself causes.
        args.onMenuTap = [this, alive, entry](TemplateCellMenuType type) {
            if (alive.expired() || !*alive.lock())
                return;
            switch (type) {
            case TemplateCellMenuType::edit: return edit(entry);
            case TemplateCellMenuType::print: return print(entry);
            case TemplateCellMenuType::share: return share(entry);
            case TemplateCellMenuType::delete_: return remove(entry);
            default: return;
            }
        };
        TemplateCell* card = templateCell(entry.name, entry.height, entry.width, args);
        card->setProperty(kEntryProperty, entry.hiveID);
        card->setCursor(Qt::PointingHandCursor);
        // The page filters the card's events, which is how a plain click opens the label without
        // the card knowing about the page.
        card->installEventFilter(this);
        cards << card;
    }
    showTemplateCards(m_list, m_grid, m_empty, cards);
}

bool LastOpenPage::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first, since the cast to QMouseEvent is valid just for mouse events.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // An object without the property gives an empty key. The loop lets an empty key match
        // nothing, so an entry with an empty hiveID is not opened by a click either.
        const QString key = watched->property(kEntryProperty).toString();
        for (const LastOpenModel& entry : m_holder->state()) {
            if (entry.hiveID == key && !key.isEmpty()) {
                edit(entry);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LastOpenPage::edit(const LastOpenModel& entry)
{
    llog().d(QStringLiteral("点击了  ") + entry.name);
    // Asked before the open, because the open can itself change the number of boards. With one
    // place left, a check made after a successful open would already find the workspace full.
    const bool atLimit = refusedByLimit(entry);
    // A local object is enough: openLastTemplate uses the opener during the call and does not keep
    // it, while done carries the later answer.
    TemplateToolOpener opener;
    std::shared_ptr<LastOpenViewModel> holder = m_holder;
    // A failed open means a missing label unless the limit explains it. In that case the entry is
    // still good, so no deletion is offered.
    m_holder->openLastTemplate(entry, opener, [holder, entry, atLimit](bool opened) {
        if (!opened && !atLimit)
            showDeleteDialog(holder, entry);
    });
}

void LastOpenPage::print(const LastOpenModel& entry)
{
    // The hiveID goes along as the key, so an entry with no local copy can still be fetched when
    // its key is a positive number. When neither way finds the label, nothing is printed and no
    // dialog appears.
    getTemplateModel(isSystemEntry(entry), entry.hiveID, entry.localDirectoryName, [](std::optional<TemplateModel> label) {
        if (!label)
            return;
        TemplateModel copy = *label;
        // The print works on a copy with its own localUUID, which leaves the fetched label's
        // identity as it was.
        copy.localUUID = RecordSupport::newUUID();
        // A bound label prints its rows, as from its card in the library.
        showLodingLocalize();
        BoundSpreadsheet::load(netSerice(), copy, [copy](std::optional<ExcelRibbonModel> sheet) {
            dismissDialog();
            showPrintTemplateDialog4(copy, false, std::move(sheet));
        });
    });
}

void LastOpenPage::share(const LastOpenModel& entry)
{
    std::shared_ptr<LastOpenViewModel> holder = m_holder;
    const LastOpenPageServices services = m_services;
    const bool isSystem = isSystemEntry(entry);
    // Existence is settled before the loading dialog is shown, so a missing label leads straight
    // to the delete offer. The lambda copies the entry, the services and the view model, since the
    // answer may come after this call has returned.
    TemplateTool::checkTemplateExsit(isSystem, entry.localDirectoryName, entry.id, [=](bool exists) {
        if (!exists)
            return showDeleteDialog(holder, entry);
        showLodingLocalize();
        // An entry with a folder name passes no key, so getTemplateModel either finds the label in
        // the local store or gives nullopt. Without a folder name the hiveID is used to ask the
        // service.
        const QString key = entry.localDirectoryName.isEmpty() ? entry.hiveID : QString();
        getTemplateModel(isSystem, key, entry.localDirectoryName, [services](std::optional<TemplateModel> label) {
            // From here on each way out has to dismiss the loading dialog, including the one where
            // no share service was supplied.
            if (!label || !services.shareText) {
                dismissDialog();
                return;
            }
            services.shareText(*label, [services](const QString& text) {
                dismissDialog();
                // An empty text ends the share quietly, with the loading dialog already gone.
                if (!text.isEmpty() && services.showShareCode)
                    services.showShareCode(text);
            });
        });
    });
}

// The cards are not touched here: the view model reloads after the delete, and the watch then
// rebuilds them.
void LastOpenPage::remove(const LastOpenModel& entry) { m_holder->deleteLastOpenModel(entry); }

void showDeleteDialog(const std::shared_ptr<LastOpenViewModel>& holder, const LastOpenModel& entry)
{
    // Without an overlay service there is nowhere to show the offer, so it is dropped and the
    // entry stays.
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    auto* body = new QWidget;
    // The body and the title share the dialog's height, so 500 and 300 here must stay in step with
    // the frame's width and height below.
    body->setFixedSize(int(uiRatio(500)), int(uiRatio(300) - kDialogTitleWidgetHeight()));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(int(uiRatio(30)), int(uiRatio(20)), int(uiRatio(30)), int(uiRatio(30)));
    auto* text = new QLabel(keyLookup(QStringLiteral("deleteInvalidContent")), body);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(uiRatio(20)));
    AppButtonArgs cancel;
    cancel.title = QStringLiteral("button_cancel");
    cancel.width = uiRatio(150);
    cancel.height = uiRatio(40);
    cancel.bgColor = QColor(0xFFF0F0F0);
    auto* cancelButton = new AppButton(cancel, body);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    AppButtonArgs remove;
    remove.title = QStringLiteral("deleteInvalidRecords");
    remove.width = uiRatio(150);
    remove.height = uiRatio(40);
    remove.bgColor = QColor(0xFFF0F0F0);
    remove.titleColor = QColor(0xFFE53935);
    auto* removeButton = new AppButton(remove, body);
    removeButton->setObjectName(QStringLiteral("deleteButton"));
    // With body as the context object, the connection ends when the body is destroyed.
    QObject::connect(cancelButton, &QAbstractButton::clicked, body, [cancelButton] { closeOwnDialog(cancelButton); });
    // The handler owns a share of the view model and a copy of the entry, so the delete works even
    // if the page has gone while the dialog was open.
    QObject::connect(removeButton, &QAbstractButton::clicked, body, [holder, entry, removeButton] {
        holder->deleteLastOpenModel(entry);
        holder->reloadData();
        closeOwnDialog(removeButton);
    });
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(removeButton);
    buttons->addStretch();
    column->addLayout(buttons);

    PublicDialogArgs frame;
    frame.width = uiRatio(500);
    frame.height = uiRatio(300);
    frame.dialogBgColor = Qt::white;
    overlay->showDialog(publicDialogWidget(body, QStringLiteral("fileNoExies"), frame));
}
