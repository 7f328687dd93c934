/*
 * Shows where a bindable element gets its content and carries out the user's choice. The rows are
 * derived from the element's binding, read through the hooks, and from the board's spreadsheet
 * element, so the block watches both the element's model and the list. Choosing a column runs in
 * delayed stages: openChooser waits and opens the dialog, bindTo binds the element, and a later
 * call records the step and fills in the current data row.
 */
#include "pages/edit/widget/ribbon_control_tool/excel_source_block.h"

#include "common/clock/timer.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/excel_row_index_vm.h"
#include "pages/edit/widget/ribbon_control_tool/panel_edit.h"
#include "widget/arrow_list_button.h"
#include "widget/clear_layout.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr qint64 kDialogDelayMs = 100;
constexpr qint64 kBindRecordDelayMs = 150;

// Cuts the checksum prefix off the name: with md5 ab12, the name ab12-prices.xlsx is shown as
// prices.xlsx. The test for an empty md5 matters, because the pattern would then be a lone hyphen
// and my-list.xlsx would lose its own.
QString shownFileName(const QString& fileName, const QString& md5)
{
    QString shown = fileName;
    if (!md5.isEmpty())
        shown.remove(md5 + QLatin1Char('-'));
    return shown;
}

} // namespace

ExcelSourceBlock::ExcelSourceBlock(std::shared_ptr<EditRibbonBaseWidget> view, std::shared_ptr<EditAllRibbon> list,
                                   std::function<void()> importExcel, ExcelBindingServices excel, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_view(std::move(view))
    , m_list(std::move(list))
    , m_importExcel(std::move(importExcel))
    , m_excel(std::move(excel))
    , m_hooks(std::move(hooks))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(int(std::round(uiRatio(16))));
    // Uses the hooks, the list and the layout, so it comes after all three are set. The binding
    // hook is called without a test and must be given.
    refresh();
    m_modelWatch = m_view->ribbonViewModel->watchModel([this] { refresh(); });
    m_listWatch = m_list->watch([this](const EditAllRibbonState&) { refresh(); });
}

void ExcelSourceBlock::refresh()
{
    const Binding binding = m_hooks.binding();
    const auto excel = boardExcelModel(*m_list);
    const bool bound = !binding.excelFileName.isEmpty();
    // The file and column rows need all three: a bound element, a spreadsheet on the board and a
    // selected sheet in it.
    const bool withRows = bound && excel && ExcelRibbonModelEX::getExcelSelectSheetModel(*excel).has_value();
    // Holds everything the rows depend on, so an equal list means there is nothing to rebuild. It
    // has five entries, while m_shown starts with none, so the first call builds the rows in any
    // case.
    const QStringList shown{bound ? QStringLiteral("1") : QStringLiteral("0"), withRows ? QStringLiteral("1") : QString(),
                            binding.excelFileName, binding.excelColumnName, excel ? excel->md5 : QString()};
    if (shown == m_shown)
        return;
    m_shown = shown;
    clearLayout(m_layout);
    m_rows.clear();

    ArrowListButtonArgs args;
    args.lineHeight = uiRatio(40);
    args.listHeight = uiRatio(80);
    m_rows.append(bttonArrowListWidget(
        {{1, QStringLiteral("bindExcelData"), std::nullopt}, {1, QStringLiteral("manualInput"), std::nullopt}},
        [this](int index, const QString&) { chooseSource(index); },
        bound ? QStringLiteral("bindExcelData") : QStringLiteral("manualInput"), uiRatio(300), args, this));
    if (withRows) {
        // Empty lists: a click reports at once.
        m_rows.append(bttonArrowListWidget({}, [this](int, const QString&) { chooseFile(); },
                                           shownFileName(binding.excelFileName, excel->md5), uiRatio(300), args, this));
        m_rows.append(bttonArrowListWidget({}, [this](int, const QString&) { chooseColumn(); }, binding.excelColumnName,
                                           uiRatio(300), args, this));
    }
    for (QWidget* row : std::as_const(m_rows))
        m_layout->addWidget(row, 0, Qt::AlignLeft);
    m_layout->addSpacing(int(std::round(uiRatio(16))) - m_layout->spacing());
}

// The index follows the order of the first row's entries: 0 is the spreadsheet and 1 is manual
// input. Choosing the state the element is already in does nothing.
void ExcelSourceBlock::chooseSource(int index)
{
    const bool bound = m_hooks.bound ? m_hooks.bound() : !m_hooks.binding().excelColumnName.isEmpty();
    if (index == 1) {
        if (!bound)
            return;
        // Unbinds first, so that the check for remaining bound elements no longer counts this one.
        m_hooks.unBindExcel();
        if (m_excel.checkNeedUnBindExcel)
            m_excel.checkNeedUnBindExcel(*m_list);
        // Unbinding the whole board records its own step; unbinding one of several bound
        // elements is a change of its own.
        if (boardExcelModel(*m_list))
            m_list->record(std::nullopt, PanelEdit::kRecordDelayMs);
        return;
    }
    if (index != 0 || bound)
        return;
    // Without a spreadsheet on the board there is no column to choose from, so the choice starts
    // an import instead of the chooser.
    if (!boardExcelModel(*m_list)) {
        if (m_importExcel)
            m_importExcel();
        return;
    }
    openChooser(std::nullopt);
}

void ExcelSourceBlock::chooseFile()
{
    if (m_importExcel)
        m_importExcel();
}

void ExcelSourceBlock::chooseColumn()
{
    // A coordinate that gives no index opens the chooser with no column selected.
    const auto column = ExcelTool::columnLetterToIndex(m_hooks.binding().excelColumCoordinate);
    openChooser(column ? std::optional<int>(int(*column)) : std::nullopt);
}

void ExcelSourceBlock::openChooser(std::optional<int> column)
{
    runAfter(this, kDialogDelayMs, [this, column] {
        // The data source is read when the delay has passed, not when the row was clicked, since
        // it may have been replaced or removed in between.
        const auto excel = boardExcelModel(*m_list);
        if (excel && m_excel.bindRibbonDialog)
            m_excel.bindRibbonDialog(*excel, m_view->typeEnum(), column,
                                     [self = QPointer<ExcelSourceBlock>(this)](const ExcelColumnChoice& choice) {
                                         if (self)
                                             self->bindTo(choice);
                                     });
    });
}

void ExcelSourceBlock::bindTo(const ExcelColumnChoice& choice)
{
    if (m_excel.bindExcelToRibbon)
        m_excel.bindExcelToRibbon(*m_list, choice, choice.columnIndex, false, m_view->tag());
    // The binding may replace this panel's element; the step belongs to the label.
    std::weak_ptr<EditAllRibbon> weak = m_list;
    // Copied out of the block, because the delayed call must work without it. For the same reason
    // the lambda captures no this, and it holds the list weakly so that it does not keep a closed
    // label alive.
    const auto indexExcelRow = m_excel.indexExcelRow;
    appClock().schedule(kBindRecordDelayMs, [weak, indexExcelRow] {
        const auto list = weak.lock();
        if (!list || list->disposed())
            return;
        // The step is recorded before the bound elements are filled from the current row.
        list->record();
        const int row = excelRowIndexVMProvider().read(list->localUUID)->getIndex();
        if (indexExcelRow)
            indexExcelRow(*list, row);
    });
}
