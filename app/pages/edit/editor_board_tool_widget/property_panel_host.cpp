/*
 * Keeps one property panel in step with the board's selection. The constructor chooses a first
 * panel and then watches the selection; each change runs choose() again, which compares a key made
 * of the element's kind and id with the key of the panel on show and keeps that panel while they
 * match. New panels come from the maker functions handed in, which receive the element, the board
 * and the services in one bundle.
 */
#include "pages/edit/editor_board_tool_widget/property_panel_host.h"

#include "common/clock/timer.h"
#include "common/color/app_colors.h"
#include "manager/screen/layout_constants.h"
#include "pages/edit/provider/editor_board_model.h"

#include <QVBoxLayout>

namespace {

constexpr qint64 kImportDelayMs = 100;

} // namespace

PropertyPanelHost::PropertyPanelHost(std::shared_ptr<EditorBoardModel> board, PropertyPanels panels,
                                     ExcelBindingServices excel, std::function<void()> showImportExcelDialog, QWidget* parent)
    : QWidget(parent)
    , m_board(std::move(board))
    , m_panels(std::move(panels))
    , m_excel(std::move(excel))
    , m_showImportExcelDialog(std::move(showImportExcelDialog))
{
    setFixedWidth(int(std::round(kRibbonToolWidth())));
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor::fromRgba(kEditRibbonToolWidgetBg));
    setPalette(ground);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    choose();
    m_watch = m_board->tapRibbonProvider->watch([this](const RibbonTagList&) { choose(); });
}

void PropertyPanelHost::choose()
{
    const QList<RibbonTag> tags = m_board->tapRibbonProvider->getTapRibbosTagModel();
    const auto& list = m_board->allRibbonProvider;
    std::shared_ptr<EditRibbonBaseWidget> view = list->getTapRibbon(tags.isEmpty() ? -1 : tags.first().tag);
    const bool single = tags.size() == 1 && view;
    const RibbonType kind = single ? tags.first().ribbonType : RibbonType::empty;
    // The same element still selected keeps its panel.
    const QString panelFor = single ? QString::number(int(kind)) + QLatin1Char(':') + view->ribbonUUID : QString();
    // The tips panel has an empty key, so going from no selection to two selected elements keeps
    // it. If the panel was deleted elsewhere, the guarded pointer is null and a new one is made.
    if (m_built && panelFor == m_panelFor && m_panel)
        return;
    m_built = true;
    m_panelFor = panelFor;
    // Later: the old panel may be running the callback that changed the selection.
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
    }

    PropertyPanelArgs args;
    args.view = single ? view : nullptr;
    args.list = list;
    args.board = m_board;
    args.excel = m_excel;
    // Turns null when this host is deleted, so a delayed import that comes due afterwards does
    // nothing.
    QPointer<PropertyPanelHost> self = this;
    args.importExcel = [self] {
        runAfter(self, kImportDelayMs, [self] {
            if (self && self->m_showImportExcelDialog)
                self->m_showImportExcelDialog();
        });
    };
    // A kind without an entry yields an empty maker, and a maker may return null; both end in a
    // blank widget, so the column still gets a panel.
    const PropertyPanelMaker maker = single ? m_panels.byKind.value(kind) : m_panels.tips;
    QWidget* made = maker ? maker(args) : nullptr;
    m_panel = made ? made : new QWidget;
    m_panel->setParent(this);
    m_layout->addWidget(m_panel);
    m_panel->show();
}
