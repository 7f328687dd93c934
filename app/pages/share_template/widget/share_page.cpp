/*
 * Takes a pasted share text, fetches the label behind it and shows the stored shares as cards. The
 * list lives in the shared ShareTemplateViewModel: a fetched share is added there, a deleted one
 * is removed there, and the page's watch on the model then rebuilds the cards. A fetch can be
 * answered after the page is gone, so its callback holds the model itself and checks m_alive
 * before it touches the page.
 */
#include "pages/share_template/widget/share_page.h"

#include "common/color/app_colors.h"
#include "keyboard/keyboard_focus.h"
#include "manager/net/net_service.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/widget/home_public_center_widget.h"
#include "pages/home/widget/refresh_button.h"
#include "pages/home/widget/template_cell.h"
#include "pages/home/widget/template_grid_view.h"
#include "pages/share_template/provider/share_code.h"
#include "pages/share_template/provider/share_template_view_model.h"
#include "pages/template_widget/tool/template_tool.h"
#include "widget/app_button.h"
#include "widget/input/input_text_field.h"
#include "widget/input/text_controller.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// Opens the card's share on a left click.
class CardTap : public QObject {
public:
    // The card is the parent, so the filter is deleted with it. The share is held by value, since
    // the click comes long after the loop that made the card.
    CardTap(QWidget* card, TemplateModel share) : QObject(card), m_share(std::move(share)) { card->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            SharePage::open(m_share);
        // False passes the event on, so the card still handles the release itself.
        return false;
    }

private:
    TemplateModel m_share;
};

constexpr double kFieldHeight = 100;
constexpr double kListHeight = 500;

} // namespace

SharePage::SharePage(QWidget* parent)
    : QWidget(parent)
    , m_holder(shareTemplateViewModelProvider().read())
{
    setObjectName(QStringLiteral("SharePage"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(uiRatio(15)));

    // Shows what another part of the program stored meanwhile.
    AppButton* refresh = homeRefreshButton(30, 30, [this] { m_holder->reloadData(); }, content);
    column->addWidget(refresh, 0, Qt::AlignLeft);

    m_text = new TextController(QString(), this);
    InputTextFieldArgs field;
    field.width = uiRatio(600);
    field.height = uiRatio(kFieldHeight);
    field.fontSize = uiRatio(14);
    field.hintText = QStringLiteral("inputShareCode");
    field.hintStyle = appTextStyle({.color = kGrayTextColor, .fontSize = uiRatio(14)});
    // Typing here must not reach the editor's shortcuts.
    field.onBeginFocus = [] { keyboardInEditorBoardFocusProvider().read()->unfocus(); };
    // The lambda here is the pair to onBeginFocus and hands the focus back to the editor board.
    m_field = new InputTextField(QColor::fromRgba(kColorGreyE8E8E8), m_text, {},
                                 [] { keyboardInEditorBoardFocusProvider().read()->requestFocus(); }, {}, field, content);
    m_field->setObjectName(QStringLiteral("pasteField"));
    column->addWidget(m_field, 0, Qt::AlignLeft);

    AppButtonArgs fetchArgs;
    fetchArgs.title = QStringLiteral("getTemplate");
    fetchArgs.width = uiRatio(140);
    fetchArgs.height = uiRatio(40);
    fetchArgs.bgColor = QColor::fromRgba(kThemeColor);
    fetchArgs.titleColor = QColor::fromRgba(kWhiteColor);
    fetchArgs.fontSize = uiRatio(15);
    fetchArgs.onTap = [this] { fetch(); };
    m_fetch = new AppButton(fetchArgs, content);
    m_fetch->setObjectName(QStringLiteral("fetchButton"));
    // Wider where the title is longer (Russian).
    const double fetchTitle = QFontMetricsF(m_fetch->titleTextStyle().font()).horizontalAdvance(kitText(fetchArgs.title));
    // The width can grow but not shrink. With a ratio of 1 and a button 140 wide, a title of 130
    // needs 150 and widens it, while one of 100 needs 120 and leaves it at 140.
    m_fetch->setFixedWidth(qMax(m_fetch->width(), qCeil(fetchTitle + uiRatio(20))));
    column->addWidget(m_fetch, 0, Qt::AlignLeft);

    m_list = new QWidget(content);
    m_list->setFixedHeight(int(uiRatio(kListHeight)));
    auto* listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list, 0, Qt::AlignLeft);
    column->addStretch(1);

    // The size passed here is provisional; resizeEvent() sets the panel to the page's real size.
    m_panel = homePublicCenterWidget(content, width(), height(), this);

    m_watch = m_holder->watch([this](const QList<TemplateModel>& shares) { rebuild(shares); });
    // Draws the shares the model already holds; the watch is there for changes.
    rebuild(m_holder->state());
}

// Tells a pending fetch that the page is gone. Its callback holds a weak pointer to this flag, so
// it reads either false or an expired pointer.
SharePage::~SharePage() { *m_alive = false; }

// At a ratio of 1 a page 800 wide gives 800 - 60 - 20 = 720. A page narrower than 80 gives 0,
// since a fixed width must not be negative.
int SharePage::rowWidth() const
{
    // The panel's own padding, then 20 less than what is left.
    return std::max(0, width() - int(uiRatio(60)) - int(uiRatio(20)));
}

void SharePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_panel->setPanelSize(width(), height());
    m_panel->move(0, 0);
    const int w = rowWidth();
    m_field->setFixedWidth(w);
    // The kit field centres one line; pasted share texts run over several from the top.
    const int inset = int(uiRatio(8));
    // Reads the field's rect, so the new width has to be set before this.
    m_field->field()->setGeometry(m_field->rect().adjusted(inset, inset, -inset, -inset));
    m_list->setFixedWidth(w);
}

// Starts a fetch and returns at once; the rest happens in the callback. The pasted text is cleared
// only after a share was received, so after a failure it is still there for another try.
void SharePage::fetch()
{
    const QString text = m_text->text();
    if (!ShareCode::shareCodeOf(text)) {
        // Nothing is sent for a text without a code the service could be asked for.
        showToastLocalize(QStringLiteral("inputShareCode"));
        return;
    }
    showLodingLocalize(QStringLiteral("loadingTemplate"));
    std::weak_ptr<bool> alive = m_alive;
    std::shared_ptr<ShareTemplateViewModel> holder = m_holder;
    // The strong pointer to the model keeps it alive until the answer, so a share that arrives
    // after the page was closed is still stored.
    ShareCode::getShareTemplate(netSerice(), text, [this, alive, holder](std::optional<TemplateModel> received) {
        if (received) {
            holder->addShare(*received);
            if (!alive.expired() && *alive.lock())
                m_text->setText(QString());
        }
        // Runs for every answer, with or without a share or a living page, because the loading
        // overlay does not belong to the page.
        dismissDialog();
    });
}

void SharePage::open(const TemplateModel& share)
{
    // The id is cleared on a copy, so the stored share keeps its own: a share with id 57 opens
    // with id 0 and stays 57 in the list.
    TemplateModel copy = share;
    copy.id = 0;
    TemplateTool::openTemplate(false, copy);
}

void SharePage::edit(const TemplateModel& share) { TemplateTool::openTemplate(false, share); }

// Makes a new card for each share, in the order of the list. An empty list is passed on as no
// cards, and showTemplateCards gets the grid and the empty box along with it.
void SharePage::rebuild(const QList<TemplateModel>& shares)
{
    QList<QWidget*> cards;
    std::shared_ptr<ShareTemplateViewModel> holder = m_holder;
    for (const TemplateModel& share : shares) {
        TemplateCellArgs args;
        args.imageUrl = share.preview;
        args.rightMenuTitleList = QList{TemplateCellMenuType::edit, TemplateCellMenuType::delete_};
        // Captures the model and the share by value and not the page, so the menu action does not
        // rely on the list reference, which ends with this call.
        args.onMenuTap = [holder, share](TemplateCellMenuType type) {
            if (type == TemplateCellMenuType::edit)
                edit(share);
            else if (type == TemplateCellMenuType::delete_)
                holder->deleteModel(share);
        };
        TemplateCell* card = templateCell(share.name, share.height, share.width, args);
        card->setCursor(Qt::PointingHandCursor);
        new CardTap(card, share);
        cards << card;
    }
    showTemplateCards(m_list, m_grid, m_empty, cards);
}
