/*
 * Builds the page's children once and places them by hand on each resize, without a Qt layout. Two
 * shared switches decide what is seen: the menu value picks one content page, and the home/editor
 * value shows or hides the editor layer above it. The constructor applies both current values and
 * then watches them. A filter on the top-level window, put in place when the page is shown, passes
 * window resizes through a debouncer to the log.
 */
#include "pages/home/home.h"

#include "common/log/console.h"
#include "manager/screen/layout_constants.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/provider/home_menu_switch_view_model.h"
#include "pages/home/provider/home_size_notifier.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/home/widget/right_info_center_widget.h"

#include <QEvent>
#include <QResizeEvent>

namespace {

// The page each menu value shows; a value without a page of its own shows the template
// browser.
HomeMenuType pageOf(HomeMenuType type)
{
    // The constructor makes no page for newTemplate, so it has to be mapped before the lookup in
    // m_pages.
    return type == HomeMenuType::newTemplate ? HomeMenuType::myTemplate : type;
}

} // namespace

// m_startupChecks takes its services from m_args, which works because m_args is declared before it
// in the class and so is initialised first.
Home::Home(HomeArgs args, QWidget* parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_startupChecks(m_args.startup)
{
    m_strip = new HomeTopLabelListWidget(kLabelListWidgetHeight(), m_args.labels, m_args.onNewLabel, this);
    m_menu = new LeftMenuWidget(m_args.onNewLabel, this);
    // The content pages (an empty place for those still to come), and the right column with
    // the user box, help and banners.
    for (HomeMenuType type : {HomeMenuType::lastOpen, HomeMenuType::myTemplate, HomeMenuType::shareTemplate,
                              HomeMenuType::printHistory}) {
        QWidget* page = m_args.makePage ? m_args.makePage(type) : nullptr;
        if (page)
            page->setParent(this);
        else
            page = new QWidget(this);
        page->setObjectName(homeMenuTypeText(type));
        // Hidden until showSelectedPage() picks the one to show.
        page->hide();
        m_pages[type] = page;
    }
    if (m_args.rightColumn)
        m_rightColumn = rightInfoCenterWidget(*m_args.rightColumn, this);
    else
        m_rightColumn = new QWidget(this);
    m_rightColumn->setObjectName(QStringLiteral("rightInfoCenterWidget"));
    // The editor layer: the boards of the open labels; empty, it lets every click through.
    if (m_args.editorLayer) {
        m_editorLayer = m_args.editorLayer;
        m_editorLayer->setParent(this);
        // The layer is now this page's child, so the argument struct gives up its pointer to it.
        m_args.editorLayer = nullptr;
    } else {
        m_editorLayer = new QWidget(this);
        m_editorLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_editorLayer->setObjectName(QStringLiteral("editorLayer"));

    // Both calls use m_pages and m_editorLayer, so they must follow the creation of the children.
    // They set the first state without waiting for a change.
    showSelectedPage();
    showEditorLayer(homeEditorBoardSwitchViewModelProvider().read()->state());
    // The callbacks capture this, so both subscriptions are members and end with the page.
    m_menuValue = homeMenuSwitchViewModelProvider().watch([this](const HomeMenuType&) { showSelectedPage(); });
    m_editorSwitch = homeEditorBoardSwitchViewModelProvider().watch([this](const bool& home) { showEditorLayer(home); });
    // No printer model chosen yet: the chooser opens once, 500 ms later.
    m_firstRunCheck.check(*selectPrinterViewModelProvider().read(), this);
    m_startupChecks.run(this);
}

Home::~Home()
{
    // The window can outlive the page, so the filter comes off while this object is still a
    // complete Home.
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
}

QSize Home::contentSize() const
{
    // Clamped at 0 below: with side columns of 200 and 300, a page 1000 wide leaves 500, while one
    // 400 wide gives -100 and so 0.
    const int c = width() - qRound(kHomeLeftTabWidth() + kHomeRightTabWidth());
    const int d = height() - qRound(kLabelListWidgetHeight());
    return QSize(qMax(0, c), qMax(0, d));
}

QWidget* Home::contentPage(HomeMenuType type) const
{
    // at() throws for a type without an entry, so each value that pageOf() returns needs a page
    // from the constructor.
    return m_pages.at(pageOf(type));
}

QWidget* Home::shownContentPage() const
{
    return contentPage(homeMenuSwitchViewModelProvider().read()->state());
}

void Home::showSelectedPage()
{
    QWidget* shown = shownContentPage();
    // Widgets are compared, not menu values, so newTemplate shows the page stored under
    // myTemplate.
    for (auto& [type, page] : m_pages)
        page->setVisible(page == shown);
    m_editorLayer->raise();
}

void Home::showEditorLayer(bool homeInFront)
{
    // Off stage the layer is hidden but kept, so every board keeps its state.
    m_editorLayer->setVisible(!homeInFront);
    m_editorLayer->raise();
}

void Home::layoutPass()
{
    // This is the size of the whole page, not contentSize(). It is stored before the children are
    // placed, so that their resize handlers already read the new value.
    homeSizeProvider().read()->setSizeSilently(QSizeF(size()));
    const int stripH = qRound(kLabelListWidgetHeight());
    const int leftW = qRound(kHomeLeftTabWidth());
    const QSize content = contentSize();
    m_strip->setGeometry(0, 0, width(), stripH);
    m_menu->setGeometry(0, stripH, leftW, content.height());
    for (auto& [type, page] : m_pages)
        page->setGeometry(leftW, stripH, content.width(), content.height());
    m_rightColumn->setGeometry(leftW + content.width(), stripH, qRound(kHomeRightTabWidth()), content.height());
    // Full width: the layer covers the menu, the page and the right column, but leaves the tab
    // strip free.
    m_editorLayer->setGeometry(0, stripH, width(), content.height());
}

void Home::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPass();
}

void Home::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QWidget* top = window();
    // Showing the page again in the same window must change nothing; after a move to another
    // window the filter moves along.
    if (top == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = top;
    m_watchedWindow->installEventFilter(this);
}

bool Home::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        windowMetricsChanged(static_cast<QResizeEvent*>(event)->size());
    // The event is only observed; the base result lets the window go on handling it.
    return QWidget::eventFilter(watched, event);
}

void Home::windowMetricsChanged(QSize size)
{
    if (size == m_lastWindowSize)
        return;
    m_lastWindowSize = size;
    m_resizeDebouncer.run([size] {
        consoleLine(QStringLiteral("窗口缩放结束，当前窗口大小: %1 x %2").arg(size.width()).arg(size.height()));
    });
}
