/*
 * Stacks a given data-row navigator over an edit button with an invisible hover menu, and shows
 * the whole box only while the element list has a spreadsheet. The constructor fixes the sizes
 * once, then watches the list and its record; a report from either one leads to refresh(), which
 * asks the list again.
 */
#include "pages/edit/top_tool/editor_spreadsheet_box.h"

#include "common/color/app_colors.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/top_tool/hover_menu_bar.h"
#include "widget/app_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

int px(double design)
{
    return int(std::round(uiRatio(design)));
}

} // namespace

// Both `list` and `navigator` must be non-null, as they are used without a test; the navigator
// becomes a child of the box.
EditorSpreadsheetBox::EditorSpreadsheetBox(std::shared_ptr<EditAllRibbon> list, QWidget* navigator,
                                           std::function<void(BoardExcelMenu::Entry)> choose, QWidget* parent)
    : QWidget(parent)
    , m_list(std::move(list))
    , m_navigator(navigator)
{
    const int height = int(std::round(kTopToolHeight()));
    const int navigatorHeight = int(std::round(0.6 * kTopToolHeight()));
    setFixedSize(px(260), height);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_navigator->setParent(this);
    m_navigator->setFixedSize(px(200), navigatorHeight);
    column->addWidget(m_navigator, 0, Qt::AlignHCenter);

    // The strip takes what the navigator leaves, so rounding opens no gap: a bar height of 101
    // gives 61 for the navigator and 40 here.
    auto* strip = new QWidget(this);
    strip->setFixedHeight(height - navigatorHeight);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    AppButtonArgs args;
    args.title = QStringLiteral("edit");
    args.bgColor = Qt::transparent;
    args.titleColor = QColor::fromRgba(kThemeColor);
    args.height = strip->height();
    m_edit = appButton(std::move(args), strip);
    row->addWidget(m_edit, 0, Qt::AlignCenter);
    column->addWidget(strip);

    // The menu bar lies over the button; like the save-as menu it shows nothing itself.
    m_menu = new HoverMenuBar(this);
    m_menu->setGeometry(px(60), navigatorHeight - px(10), px(150), px(80));
    for (const auto& [entry, key] : BoardExcelMenu::entries())
        m_menu->addEntry(key, [choose, entry = entry] {
            if (choose)
                choose(entry);
        });
    m_menu->raise();

    // The state passed in is ignored; refresh() reads hasExcel() itself.
    m_listWatch = m_list->watch([this](const EditAllRibbonState&) { refresh(); });
    if (m_list->recordProvider)
        m_recordWatch = m_list->recordProvider->watch([this](const auto&) { refresh(); });
    refresh();
}

void EditorSpreadsheetBox::refresh()
{
    setVisible(m_list->hasExcel());
}
