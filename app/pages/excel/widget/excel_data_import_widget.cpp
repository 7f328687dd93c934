/*
 * Builds the import dialog's content around one view model and keeps it in step with that model's
 * state. The constructor lays out the fixed parts once. On each state change the watch compares
 * the fields picked by shapeOf with those last drawn, rebuilds the main area only when they
 * differ, and then checks the OK button. Input from the switch and the tabs goes to the view model
 * first and reaches the screen through that watch. Confirming or going back ends in the callbacks
 * of Args, which excelDataImportWidgetDialog ties to the real dialog.
 */
#include "pages/excel/widget/excel_data_import_widget.h"

#include "common/color/app_colors.h"
#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/excel/excel_read_limits.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/excel/widget/excel_sheet_table.h"
#include "tool/file/file_tool_ex.h"
#include "widget/app_button.h"
#include "widget/app_text_style.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/dialog/sized_to_content.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/tab/tab_container.h"
#include "widget/views/null_box_widget.h"
#include "widget/views/switch_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// The fresh id makes the keys of two imports of the same file differ. The first row counts as
// column names until the user turns the switch off.
ExcelRibbonModel newImportKey(const QString& path)
{
    ExcelRibbonModel key;
    key.filePath = path;
    key.ribbonUUID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    key.firstRowSelected = true;
    return key;
}

// The fields that change what the main area is made of.
ExcelRibbonModel shapeOf(const ExcelRibbonModel& model)
{
    // A further field that rebuildMain draws from must be copied here too, or its change would not
    // trigger a rebuild. The selected columns and the chosen sheet's name are not copied, so a
    // change to them alone keeps the tables in place.
    ExcelRibbonModel shape;
    shape.err = model.err;
    shape.firstRowSelected = model.firstRowSelected;
    shape.sheetModelList = model.sheetModelList;
    shape.columnsCut = model.columnsCut;
    return shape;
}

QLabel* label(const QString& text, QRgb color, double size, int weight = 400)
{
    auto* l = new QLabel(text);
    // Callers pass the unscaled size; uiRatio is applied here.
    l->setFont(appTextStyle({.color = color, .fontSize = uiRatio(size), .fontWeight = weight}).font());
    // QColor::name() gives the colour without alpha, so 0xFF8C8C8C becomes #8c8c8c.
    l->setStyleSheet(QStringLiteral("color:%1").arg(QColor(color).name()));
    return l;
}

} // namespace

ExcelDataImportWidget::ExcelDataImportWidget(Args args, QWidget* parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    m_viewModel = excelImportDataViewModelProvider().read(
        m_args.excelRibbonModel ? *m_args.excelRibbonModel : newImportKey(m_args.filePath));
    setFixedSize(int(uiRatio(1200)), int(uiRatio(740)));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (isNewImport()) {
        auto* tips = new QWidget;
        tips->setFixedHeight(int(uiRatio(40)));
        tips->setAutoFillBackground(true);
        tips->setStyleSheet(QStringLiteral("background:#FFF8E1"));
        auto* row = new QHBoxLayout(tips);
        row->addWidget(label(QStringLiteral("\u24D8"), 0xFFFAAD14, 16));
        row->addWidget(label(keyLookup(QStringLiteral("max2000Rows")), 0xFF8C8C8C, 14));
        row->addStretch();
        column->addWidget(tips);
    }
    m_mainBox = new QVBoxLayout;
    column->addLayout(m_mainBox, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(int(uiRatio(20)), int(uiRatio(10)), int(uiRatio(20)), int(uiRatio(10)));
    if (isNewImport()) {
        bottom->addWidget(label(keyLookup(QStringLiteral("firstRowHeader")), 0xFF282828, 14));
        // The switch only reports to the view model. firstRowSelected is part of the shape, so the
        // changed state comes back through the watch and rebuilds the tables.
        m_switch = switchButton([this](bool on) { m_viewModel->firstRowSelected(on); }, m_viewModel->state().firstRowSelected);
        m_switch->setFixedSize(int(uiRatio(60)), int(uiRatio(40)));
        bottom->addWidget(m_switch);
    }
    bottom->addStretch();
    m_back = appButton({.title = isNewImport() ? QStringLiteral("prevStep") : QStringLiteral("button_cancel"),
                        .onTap = [this] { back(); },
                        .width = uiRatio(200),
                        .height = uiRatio(45),
                        .bgColor = QColor(0xFFF0F0F0)});
    bottom->addWidget(m_back);
    // A layout of its own holds the OK button's place to the right of the back button, since
    // refreshOk deletes the button and makes a new one.
    m_okBox = new QHBoxLayout;
    bottom->addLayout(m_okBox);
    column->addLayout(bottom);

    m_sub = m_viewModel->watch([this](const ExcelRibbonModel& next) {
        if (!(shapeOf(next) == m_shape))
            rebuildMain();
        refreshOk();
    });
    // Draws the state as it is now, without waiting for the next change.
    rebuildMain();
    refreshOk();
}

QString ExcelDataImportWidget::title() const
{
    if (m_args.shownName.isEmpty())
        return keyLookup(QStringLiteral("selectData"));
    // A shown name of a.xlsx gives the translated text followed by "-a.xlsx".
    return keyLookup(QStringLiteral("importData")) + u'-' + m_args.shownName;
}

// Replaces the whole main area with one of three views: the error text, the sheets or the loading
// box. The shape is stored as the measure for the next change.
void ExcelDataImportWidget::rebuildMain()
{
    const ExcelRibbonModel& model = m_viewModel->state();
    m_shape = shapeOf(model);
    // deleteLater waits for the event loop, so a table in the old area can finish a handler that
    // led to this rebuild. The pointers reset below belong to that area and must go at once, or
    // the accessors would hand out widgets about to be deleted.
    if (m_main)
        m_main->deleteLater();
    m_tables.clear();
    m_tabs = nullptr;
    m_columnsCutNotice = nullptr;
    m_main = new QWidget;
    auto* box = new QVBoxLayout(m_main);
    box->setContentsMargins(int(uiRatio(20)), 0, int(uiRatio(20)), 0);

    const auto makeTable = [&](int position, const ExcelSheetModel& sheet, bool topLine) {
        auto* table = sheetWidget({m_viewModel, isNewImport(), position, sheet, model.firstRowSelected, topLine});
        m_tables.append(table);
        return table;
    };
    if (!model.err && model.columnsCut) {
        const int limit = int(ExcelReadLimits::kMaxColumns);
        // The notice still appears when no translation is loaded, then with the English text.
        const Localize* texts = Localize::current();
        m_columnsCutNotice = label(texts ? texts->maxColumnsCut(limit) : QStringLiteral("Only the first %1 columns are imported.").arg(limit),
                                   0xFFFA541C, 14);
        m_columnsCutNotice->setWordWrap(true);
        box->addWidget(m_columnsCutNotice);
    }
    // The error is tested first, so it wins even when sheets are present. An empty list without an
    // error counts as still loading.
    if (model.err) {
        m_showing = Showing::parseError;
        box->addWidget(label(keyLookup(QStringLiteral("docParseError")), 0xFF8C8C8C, 16), 0, Qt::AlignCenter);
    } else if (!model.sheetModelList.isEmpty() && isNewImport()) {
        m_showing = Showing::sheets;
        // The container builds every page again at each change of tab; each build takes the
        // table's place in the list.
        const qsizetype count = model.sheetModelList.size();
        // Sized up front so that each builder can write to its own index; an entry stays null
        // until its page is built.
        m_tables.resize(count);
        TabContainerSettings tabs;
        for (qsizetype i = 0; i < count; ++i) {
            const ExcelSheetModel sheet = model.sheetModelList[i];
            tabs.tabs << sheet.name;
            // The builder can run again long after this method has returned, so it holds copies of
            // the sheet and the switch's value instead of reading through model.
            tabs.children.push_back([this, i, sheet, firstRow = model.firstRowSelected] {
                auto* table = sheetWidget({m_viewModel, isNewImport(), int(i), sheet, firstRow, true});
                m_tables[i] = table;
                return table;
            });
        }
        tabs.color = Qt::white;
        tabs.tabExtent = uiRatio(45);
        tabs.tabMaxLength = uiRatio(150);
        tabs.selectedTextStyle = appTextStyle({.color = kThemeColor, .fontSize = uiRatio(16), .fontWeight = 700});
        tabs.unselectedTextStyle = appTextStyle({.color = 0xFF8C8C8C, .fontSize = uiRatio(16)});
        // Reopens the tab remembered from before the rebuild. With 3 sheets, a remembered index of
        // 5 becomes 2. The list is not empty in this branch, so the upper bound cannot fall below
        // 0.
        tabs.initialIndex = std::clamp(m_viewModel->index, 0, int(count) - 1);
        tabs.onChanged = [this](int position) { tapSheetTab(position); };
        m_tabs = new TabContainer(std::move(tabs));
        box->addWidget(m_tabs, 1);
    } else if (!model.sheetModelList.isEmpty()) {
        m_showing = Showing::sheets;
        // An edit shows just the sheet named in the data source. With sheets A, B, C and the name
        // B the position is 1; the first of equal names wins, and an unknown name falls back to 0.
        const qsizetype at = [&] {
            for (qsizetype i = 0; i < model.sheetModelList.size(); ++i)
                if (model.sheetModelList[i].name == model.sheetName)
                    return i;
            return qsizetype(0);
        }();
        box->addWidget(makeTable(int(at), model.sheetModelList[at], false), 1);
    } else {
        m_showing = Showing::loading;
        box->addWidget(loadingBoxWidget(), 0, Qt::AlignCenter);
    }
    m_mainBox->addWidget(m_main, 1);
}

// m_ok is null on the first call, so the button is made then although m_okEnabled already starts
// as false. Later calls replace it only when the selection turns from empty to filled or back.
void ExcelDataImportWidget::refreshOk()
{
    const bool enabled = !m_viewModel->state().seletedIndexs.isEmpty();
    if (m_ok && enabled == m_okEnabled)
        return;
    m_okEnabled = enabled;
    delete m_ok;
    m_ok = appButton({.title = QStringLiteral("button_ok"),
                      .onTap = [this] { confirm(); },
                      .isEnable = enabled,
                      .width = uiRatio(200),
                      .height = uiRatio(45),
                      .bgColor = enabled ? QColor(kThemeColor) : QColor(0xFFBFBFBF),
                      .titleColor = Qt::white});
    m_okBox->addWidget(m_ok);
}

// The search word is cleared before the new sheet's selection is made. The stored position lets
// rebuildMain return to this tab.
void ExcelDataImportWidget::tapSheetTab(int position)
{
    m_viewModel->setSheetName(position);
    m_viewModel->searchWord(QString());
    m_viewModel->index = position;
    m_viewModel->selectAllx();
}

void ExcelDataImportWidget::confirm()
{
    if (m_viewModel->state().seletedIndexs.isEmpty())
        return;
    m_viewModel->searchWord(QString());
    // The state is read after the search word is cleared. It is copied, like the callback, because
    // close may destroy this widget; after closing, only the local copies are used.
    const ExcelRibbonModel result = m_viewModel->state();
    const auto onConfirm = m_args.onConfirm;
    if (m_args.close)
        m_args.close();
    if (onConfirm)
        onConfirm(result);
}

void ExcelDataImportWidget::back()
{
    // Unlike in confirm, the callback runs before the dialog closes. An edit skips it and only
    // closes.
    const auto onPrevious = m_args.onPrevious;
    const bool newImport = isNewImport();
    if (newImport && onPrevious)
        onPrevious();
    if (m_args.close)
        m_args.close();
}

// Always starts a new import, since no existing data source is passed. Without an overlay service
// it returns without calling either callback.
void excelDataImportWidgetDialog(std::function<void(const ExcelRibbonModel&)> onConfirm, const QString& filePath,
                                 std::function<void()> onPrevious)
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    // The close callback is made before the dialog has a tag. Both sides share this string, which
    // stays empty until showDialog returns.
    auto tag = std::make_shared<QString>();
    const QString shownName = ExcelTool::displayFileName(filePath, FileToolEX::fileMD5(filePath));
    auto* content = new ExcelDataImportWidget({std::move(onConfirm), filePath, shownName, std::move(onPrevious),
                                               std::nullopt, [tag] { dismissDialog(*tag); }});
    DialogOptions options;
    options.clickMaskDismiss = false;
    // The frame holds the whole content on white, its buttons and switch included.
    PublicDialogArgs frame = sizedToContent(content, {.dialogBgColor = Qt::white});
    *tag = overlay->showDialog(publicDialogWidget(content, content->title(), std::move(frame)), options);
}
