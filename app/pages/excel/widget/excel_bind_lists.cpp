/*
 * Draws two tables over one shared session and turns taps on them into changes of that session. A
 * tap on a row redraws nothing itself: it changes the data source, the element list or the ticked
 * columns, and the watchers set up in the constructor rebuild the tables and tab counts from the
 * new state. The tags kept with a ticked column tie the two sides together, as they hide the
 * elements made for it from the edit rows and tell which elements to delete on unticking. Code
 * that makes elements must therefore write their tags back to the columns afterwards.
 */
#include "pages/excel/widget/excel_bind_lists.h"

#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel_dialog.h"
#include "pages/edit/provider/excel/excel_bind_check.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/excel/widget/excel_bind_ribbon_dialog.h"
#include "pages/excel/widget/excel_table_cell.h"
#include "pages/excel/widget/excel_tick_box.h"
#include "widget/app_button.h"
#include "widget/fill_available_width.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/views/switch_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int px(double design)
{
    // Rounds to the nearest pixel, where a bare int cast would cut 49.6 down to 49.
    return int(std::round(uiRatio(design)));
}

// Empties a layout but keeps the layout itself, so that the same one can be filled again.
void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Deletion waits for the event loop because a rebuild often starts inside the tap handler
        // of one of these very widgets.
        if (QWidget* w = item->widget())
            w->deleteLater();
        // A nested layout is its own layout item, so its contents are cleared first and the delete
        // below then frees the layout.
        if (QLayout* inner = item->layout())
            clear(inner);
        delete item;
    }
}

// Prefers the name of the symbology for barcodes and 2-D codes. A stored value that matches no
// known symbology falls through to the translated name of the element type.
QString kindName(const EditRibbonBaseWidget& view)
{
    const RibbonModel model = view.ribbonViewModel->getLastState();
    if (const auto* barcode = std::get_if<BarcodeRibbonModel>(&model))
        if (const auto s = RibbonEnum::fromValue<BarcodeEncodingType>(barcode->encondingType))
            return RibbonEnum::text(*s);
    if (const auto* qr = std::get_if<QrRibbonModel>(&model))
        if (const auto s = RibbonEnum::fromValue<QrcodeEncodingType>(qr->encodingType))
            return RibbonEnum::text(*s);
    return keyLookup(RibbonEnum::text(view.typeEnum()));
}

// What an edit row shows of an element. An empty fileName means the element is not bound, and then
// content is shown in place of a column name.
struct Binding {
    QString fileName;
    QString letters;
    QString content;
};

Binding bindingOf(const EditRibbonBaseWidget& view)
{
    const RibbonModel model = view.ribbonViewModel->getLastState();
    return std::visit(
        [](const auto& r) -> Binding {
            // Decided at compile time for each element model: one without these fields yields an
            // empty Binding, which reads as unbound.
            if constexpr (requires { r.excelFileName; r.content; })
                return {r.excelFileName, r.excelColumCoordinate, r.content};
            return {};
        },
        model);
}

// List rows and the kind menu's entries are 50 high, title rows 40.
constexpr double kRowHeight = 50;
constexpr double kTitleHeight = 40;

AppButton* textButton(const QString& title, QWidget* parent, std::function<void()> onTap, double width = 120)
{
    AppButtonArgs args;
    args.title = title;
    args.width = px(width);
    args.height = px(40);
    args.bgColor = QColor(0xFFF2F2F2);
    args.onTap = std::move(onTap);
    return appButton(std::move(args), parent);
}

} // namespace

// Builds both sides before the first setMode, which switches between them. The modeChanged sent
// from here reaches no listener, since nobody can connect before construction ends.
ExcelBindLists::ExcelBindLists(ExcelBindSession session, ContentMode mode, QWidget* parent)
    : QWidget(parent)
    , m_s(std::move(session))
    , m_mode(mode)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new QWidget(this);
    m_tabs = new QVBoxLayout(tabs);
    m_tabs->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tabs);
    m_sides = new QStackedLayout;
    m_editSide = new QWidget(this);
    new QVBoxLayout(m_editSide);
    m_addSide = new QWidget(this);
    new QVBoxLayout(m_addSide);
    auto* editScroll = new QScrollArea(this);
    editScroll->setWidgetResizable(true);
    editScroll->setWidget(m_editSide);
    m_addScroll = new QScrollArea(this);
    m_addScroll->setWidgetResizable(true);
    m_addScroll->setWidget(m_addSide);
    // Reaching the bottom asks for one more page, for example rows up to 60 once 30 are built. The
    // added rows raise the maximum, so the next page waits for the new bottom.
    connect(m_addScroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == m_addScroll->verticalScrollBar()->maximum())
            addRows(m_addRowsBuilt + kAddRowsPage);
    });
    // The order of these two calls fixes the indexes that setMode uses: 0 for the edit side, 1 for
    // the adding side.
    m_sides->addWidget(editScroll);
    m_sides->addWidget(m_addScroll);
    column->addLayout(m_sides, 1);

    // The only watcher that rebuilds the edit rows, so a change to an element's binding has to
    // pass through the data source to show up there.
    m_dataWatch = m_s.data->watch([this](const ExcelRibbonModel&) {
        rebuildEdit();
        rebuildAdd();
        rebuildTabs();
    });
    // The edit rows are left alone here, because elements made for ticked columns are not listed
    // on that side.
    m_addWatch = m_s.add->watch([this](const AddNewBindRibbonModel&) {
        rebuildAdd();
        rebuildTabs();
    });
    // Element changes alone can alter the number of bound elements, so the tab counts follow the
    // list as well.
    m_listWatch = m_s.list->watch([this](const EditAllRibbonState&) { rebuildTabs(); });
    rebuildEdit();
    rebuildAdd();
    setMode(mode);
}

// Rebuilds the tabs even when the mode stays the same, and sends modeChanged each time.
void ExcelBindLists::setMode(ContentMode mode)
{
    m_mode = mode;
    m_sides->setCurrentIndex(mode == ContentMode::edit ? 0 : 1);
    rebuildTabs();
    emit modeChanged(mode);
}

int ExcelBindLists::addCount()
{
    return m_s.add->selectConut();
}

// With 7 bound elements and 3 ticked columns this gives 4, which counts one bound element for each
// ticked column.
int ExcelBindLists::editCount()
{
    const int m = addCount();
    const int n = EditAllRibbonExcel::getExcelBindCount(*m_s.list);
    return m > 0 ? n - m : n;
}

EditRibbonViews ExcelBindLists::editRows()
{
    // Tags of the elements made for ticked columns, gathered over all columns so that each element
    // below needs one lookup.
    QSet<int> made;
    for (const NewColumCellModel& entry : m_s.add->state().columnCellList)
        made.unite(entry.newRibbonTags);
    EditRibbonViews rows;
    for (const auto& view : m_s.list->getLastState()) {
        const RibbonType type = view->typeEnum();
        if ((type == RibbonType::text || type == RibbonType::barcode || type == RibbonType::qrcode) && !made.contains(view->tag()))
            rows.append(view);
    }
    // Sorting by tag keeps a row's place and number independent of the element order in the list.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->tag() < b->tag(); });
    return rows;
}

// The list change by itself refreshes just the tab counts. The reload goes through the data
// watcher, which redraws the row as unbound.
void ExcelBindLists::unBindRibbon(int tag)
{
    EditAllRibbonExcel::cancelBindExcel(*m_s.list, {tag});
    m_s.data->reload();
}

// Serves both a first binding and a change of column or kind. As with unbinding, the reload is
// what brings the edit row up to date.
void ExcelBindLists::bindRibbon(int tag, const BindDataTypeModel& choice)
{
    EditAllRibbonExcelDialog::bindExcelToRibbon(*m_s.list, choice, choice.colIndex, true, tag);
    m_s.data->reload();
}

QRectF ExcelBindLists::printableRect()
{
    return m_s.document->getEffectivePrintingRect();
}

// Makes elements for the given columns in one call, placed with the label's printable area and
// background rectangle, and with column names if that switch is on.
void ExcelBindLists::addElements(const QList<NewColumCellModel>& entries)
{
    EditAllRibbonExcelDialog::NewBindOptions options;
    options.eEffectivePrintingRect = printableRect();
    options.needColName = m_s.add->state().addColName;
    EditAllRibbonExcelDialog::addNewExcelBindWidget(*m_s.list, true, m_s.document->getLabelBgRect(), entries, options);
    // The tags are read back from the whole list and stored with their columns. Without this step
    // the new elements would turn up as edit rows and unticking could not find them.
    m_s.add->updateCellNewRibbonTags(EditAllRibbonExcel::getExcelNewColNameRibbons(*m_s.list));
}

// The elements go first, while the entry still holds their tags; the column's record of them is
// cleared afterwards. The column is addressed by colIndex here, not by its position in the list.
void ExcelBindLists::deleteElementsOf(const NewColumCellModel& entry)
{
    m_s.list->deleteRibbon(entry.newRibbonTags.values());
    m_s.add->clearCellNewRibbonTags(entry.colIndex);
}

// Takes the position in the column list, which is also the row's place in the table without the
// title row.
void ExcelBindLists::toggleEntry(int position)
{
    const NewColumCellModel entry = m_s.add->getColumModel(position);
    if (!entry.select) {
        // The elements and their tags are in place before the tick is set, so the rebuild that
        // follows the tick finds a finished column.
        addElements({entry});
        m_s.add->select(position);
    } else {
        // The tick is removed first and the entry is then read again, so the deletion works on the
        // column's state after that change.
        m_s.add->select(position);
        deleteElementsOf(m_s.add->getColumModel(position));
    }
}

void ExcelBindLists::toggleAll()
{
    // The model flips the ticks first, and its new state then tells whether elements have to be
    // made or deleted.
    m_s.add->selectAll();
    if (m_s.add->isAllSelected()) {
        QList<NewColumCellModel> missing;
        // Columns that already have tags were ticked one by one before and are passed over, or
        // they would get a second set of elements. With 5 columns of which 2 have elements, 3 are
        // added.
        for (const NewColumCellModel& entry : m_s.add->state().columnCellList)
            if (entry.newRibbonTags.isEmpty())
                missing.append(entry);
        if (!missing.isEmpty())
            addElements(missing);
        return;
    }
    for (const NewColumCellModel& entry : m_s.add->state().columnCellList)
        deleteElementsOf(entry);
}

// Flips the setting and adapts the elements already made to it.
void ExcelBindLists::switchAddColName()
{
    // A copy taken before the switch, since the check below works from the columns and tags as
    // they were then.
    const QList<NewColumCellModel> before = m_s.add->state().columnCellList;
    m_s.add->updateAddColName();
    EditAllRibbonExcelDialog::checkAddColNameRibbon(*m_s.list, printableRect(), m_s.document->getLabelBgRect(), before);
    // The check can change which elements belong to a column, so the stored tags are renewed from
    // the list.
    m_s.add->updateCellNewRibbonTags(EditAllRibbonExcel::getExcelNewColNameRibbons(*m_s.list));
}

// Tests the column's data against the wanted kind before storing anything. The column comes from
// the entry at this position, so the choice's own colIndex may be -1.
bool ExcelBindLists::chooseKind(int position, const BindDataTypeModel& choice)
{
    const NewColumCellModel entry = m_s.add->getColumModel(position);
    const auto misfit = ExcelBindCheck::firstMisfit(m_s.data->getLastState(), entry.bindDataTypeModel.colIndex, choice.type, choice.code);
    const bool fits = !misfit;
    if (fits)
        m_s.add->updateBindModel(entry.colIndex, choice);
    else
        showToastLocalize(ExcelBindCheck::misfitText(*misfit));
    // Read again after the update, so it carries the new kind if that was accepted and the earlier
    // kind after a misfit.
    const NewColumCellModel now = m_s.add->getColumModel(position);
    // An unticked column has no elements to convert; its stored kind is simply kept.
    if (now.select)
        EditAllRibbonExcel::changeNewRibbonType(*m_s.list, now);
    return fits;
}

// Replaces the whole tab row, as the counts and the highlighted tab are fixed when a button is
// made.
void ExcelBindLists::rebuildTabs()
{
    clear(m_tabs);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    const auto tab = [this, row](const QString& key, int count, ContentMode mode) {
        AppButtonArgs args;
        args.title = keyLookup(key) + QStringLiteral("(") + QString::number(count) + QStringLiteral(")");
        args.height = px(50);
        args.radius = 0;
        const bool current = m_mode == mode;
        // No colour given leaves the button its default background, which marks the current tab
        // together with the white title.
        args.bgColor = current ? std::optional<QColor>() : std::optional<QColor>(Qt::white);
        args.titleColor = current ? Qt::white : Qt::black;
        args.onTap = [this, mode] { setMode(mode); };
        AppButton* button = appButton(std::move(args), this);
        fillAvailableWidth(button);
        row->addWidget(button, 1);
    };
    // A label without other elements has nothing to edit, so just the adding tab is offered.
    if (m_s.hasOtherElements)
        tab(QStringLiteral("editTemplateContent"), editCount(), ContentMode::edit);
    tab(QStringLiteral("addBindContent"), addCount(), ContentMode::addNew);
    m_tabs->addLayout(row);
}

// Rebuilds every edit row from the current elements. The rows hold tags and not element pointers,
// so a tap looks its element up at that moment.
void ExcelBindLists::rebuildEdit()
{
    QLayout* layout = m_editSide->layout();
    clear(layout);
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    // Used as stretch factors, not pixels: they add up to 959, so the content column gets 430/959,
    // about 45 percent of the width.
    const int widths[] = {125, 430, 180, 224};
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, widths[c]);
    grid->setRowMinimumHeight(0, px(kTitleHeight));
    grid->addWidget(ExcelTableCell::text(QString(), m_editSide), 0, 0);
    grid->addWidget(ExcelTableCell::text(kitText(QStringLiteral("content")), m_editSide), 0, 1);
    grid->addWidget(ExcelTableCell::text(kitText(QStringLiteral("type")), m_editSide), 0, 2);
    grid->addWidget(ExcelTableCell::text(kitText(QStringLiteral("operation")), m_editSide), 0, 3);
    const QList<ExcelCellModel> names = m_s.data->getFirstRowData();
    int line = 1;
    for (const auto& view : editRows()) {
        const Binding binding = bindingOf(*view);
        const bool bound = !binding.fileName.isEmpty();
        QString shown = binding.content;
        if (bound) {
            // Gives a zero-based index into the row of names, or nothing if the letters can't be
            // read. Index 2 shows the third name; index 5 with 4 names falls back to the letters.
            const auto column = ExcelTool::columnLetterToIndex(binding.letters);
            // A column past the row of names shows its letters.
            shown = column && *column < names.size() ? names[*column].value.value_or(QString()) : binding.letters;
        }
        grid->setRowMinimumHeight(line, px(kRowHeight));
        grid->addWidget(ExcelTableCell::text(QString::number(line), m_editSide), line, 0);
        grid->addWidget(ExcelTableCell::text((bound ? QStringLiteral("● ") : QStringLiteral("○ ")) + shown, m_editSide), line, 1);
        grid->addWidget(ExcelTableCell::text(kindName(*view), m_editSide), line, 2);
        auto* actions = new QHBoxLayout;
        const int tag = view->tag();
        const RibbonType kind = view->typeEnum();
        // Reads the data source when tapped, not when the row is built, and starts from the
        // element's present kind.
        const auto openChooser = [this, tag, kind](std::optional<int> column) {
            bindRibbonDialog(m_s.data->getLastState(), [this, tag](const BindDataTypeModel& choice) { bindRibbon(tag, choice); }, kind,
                             column);
        };
        if (bound) {
            AppButton* unbind = textButton(keyLookup(QStringLiteral("unbind")), m_editSide, [this, tag] {
                CustomDialogArgs args;
                args.content = QStringLiteral("confirmUnbind");
                args.onOK = [this, tag] { unBindRibbon(tag); };
                customDialog(std::move(args));
            });
            actions->addWidget(unbind);
            const auto column = ExcelTool::columnLetterToIndex(binding.letters);
            actions->addWidget(textButton(keyLookup(QStringLiteral("edit")), m_editSide, [openChooser, column] {
                // Preselects the column bound now. Letters that can't be read open the chooser
                // with no column selected.
                openChooser(column ? std::optional<int>(int(*column)) : std::nullopt);
            }));
        } else {
            actions->addWidget(textButton(keyLookup(QStringLiteral("bind")), m_editSide, [openChooser] { openChooser(std::nullopt); }));
        }
        grid->addWidget(new ExcelTableCell(actions, m_editSide), line, 3);
        ++line;
    }
    // The cast holds because the constructor gives this side a QVBoxLayout. The stretch below
    // takes the spare height and keeps the rows at the top.
    static_cast<QVBoxLayout*>(layout)->addLayout(grid);
    static_cast<QVBoxLayout*>(layout)->addStretch();
}

// Rebuilds the name switch, the title row and the column rows. Since clearing deletes the old
// grid, m_addGrid has to be replaced before addRows runs.
void ExcelBindLists::rebuildAdd()
{
    QLayout* layout = m_addSide->layout();
    clear(layout);
    const AddNewBindRibbonModel state = m_s.add->state();
    auto* nameBox = new QWidget(m_addSide);
    nameBox->setFixedSize(px(500), px(kRowHeight));
    auto* nameRow = new QHBoxLayout(nameBox);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(new QLabel(kitText(QStringLiteral("addColumnName")), nameBox));
    nameRow->addWidget(switchButton([this](bool) { switchAddColName(); }, state.addColName, nameBox));
    nameRow->addStretch();
    static_cast<QVBoxLayout*>(layout)->addWidget(nameBox);

    m_addGrid = new QGridLayout;
    QGridLayout* grid = m_addGrid;
    grid->setSpacing(0);
    grid->setColumnMinimumWidth(0, px(50));
    grid->setColumnMinimumWidth(1, px(100));
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowMinimumHeight(0, px(kTitleHeight));
    grid->addWidget(ExcelTableCell::holding(new ExcelTickBox(state.allSelected, [this] { toggleAll(); }), m_addSide), 0, 0);
    const QString count = QString::number(m_s.add->selectConut()) + QStringLiteral("/") + QString::number(state.columnCellList.size());
    grid->addWidget(ExcelTableCell::text(count, m_addSide), 0, 1);
    grid->addWidget(ExcelTableCell::text(kitText(QStringLiteral("columnName")), m_addSide), 0, 2);
    grid->addWidget(ExcelTableCell::text(kitText(QStringLiteral("transcode")), m_addSide), 0, 3);
    static_cast<QVBoxLayout*>(layout)->addLayout(grid);
    static_cast<QVBoxLayout*>(layout)->addStretch();
    // A rebuild keeps the rows the user has scrolled to.
    const int end = std::max(m_addRowsBuilt, kAddRowsPage);
    // The new grid has no rows yet, so building restarts at 0. If 60 rows were built and the sheet
    // now has 40 columns, addRows stops at 40.
    m_addRowsBuilt = 0;
    addRows(end);
}

void ExcelBindLists::addRows(int end)
{
    const AddNewBindRibbonModel& state = m_s.add->state();
    QGridLayout* grid = m_addGrid;
    end = std::min(end, int(state.columnCellList.size()));
    for (int i = m_addRowsBuilt; i < end; ++i) {
        const NewColumCellModel& entry = state.columnCellList[i];
        grid->setRowMinimumHeight(i + 1, px(kRowHeight));
        // A tap anywhere on the row toggles it; the kind box keeps its own taps.
        const auto toggle = [this, i] { toggleEntry(i); };
        grid->addWidget(ExcelTableCell::holding(new ExcelTickBox(entry.select, toggle), m_addSide, toggle), i + 1, 0);
        grid->addWidget(ExcelTableCell::text(QString::number(entry.colNumber), m_addSide, toggle), i + 1, 1);
        // A column without a name is shown by its place, so position 4 reads as the word for
        // column followed by 5.
        const QString name = entry.colName.isEmpty() ? keyLookup(QStringLiteral("column")) + QString::number(i + 1) : entry.colName;
        grid->addWidget(ExcelTableCell::text(name, m_addSide, toggle), i + 1, 2);
        // No kind box for an unticked column, but its empty cell still takes taps so the whole row
        // reacts.
        if (!entry.select) {
            grid->addWidget(ExcelTableCell::text(QString(), m_addSide, toggle), i + 1, 3);
            continue;
        }
        auto* kind = new QToolButton;
        kind->setPopupMode(QToolButton::InstantPopup);
        kind->setText(ExcelBindCheck::kindLabel(entry.bindDataTypeModel.type, entry.bindDataTypeModel.code));
        // Owned by the button, so a rebuild that removes the button removes its menu too.
        auto* menu = new QMenu(kind);
        // Cascades to the two sub-menus.
        menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; min-width: %2px; padding: 0 %3px; }")
                                .arg(px(kRowHeight))
                                .arg(px(150))
                                .arg(px(10)));
        // The -1 for the column is deliberate: chooseKind finds the column by the row's position.
        menu->addAction(keyLookup(QStringLiteral("eidtor_ribbonText")), this,
                        [this, i] { chooseKind(i, {-1, RibbonType::text, -1, -1}); });
        QMenu* barcodes = menu->addMenu(keyLookup(QStringLiteral("eidtor_ribbonBarcode")));
        for (BarcodeEncodingType s : RibbonEnum::members<BarcodeEncodingType>())
            barcodes->addAction(RibbonEnum::text(s), this,
                                [this, i, s] { chooseKind(i, {-1, RibbonType::barcode, RibbonEnum::value(s), -1}); });
        QMenu* codes = menu->addMenu(keyLookup(QStringLiteral("eidtor_ribbonQRCode")));
        for (QrcodeEncodingType s : RibbonEnum::members<QrcodeEncodingType>())
            codes->addAction(RibbonEnum::text(s), this, [this, i, s] { chooseKind(i, {-1, RibbonType::qrcode, RibbonEnum::value(s), -1}); });
        kind->setMenu(menu);
        // The menu arrow is drawn inside the button: its room comes on top of the text's.
        kind->setMinimumWidth(std::max(px(100), kind->sizeHint().width()
                                                    + kind->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, kind)));
        kind->setFixedHeight(px(35));
        grid->addWidget(ExcelTableCell::holding(kind, m_addSide, toggle), i + 1, 3);
    }
    m_addRowsBuilt = std::max(m_addRowsBuilt, end);
}
