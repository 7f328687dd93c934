/*
 * Lets the user pair one spreadsheet column with an element kind and hands the pair to a callback
 * on OK. The current pair lives in m_choice, and the column box, kind button and OK button are
 * redrawn from it by refresh. A pick changes m_choice only after passing its checks, so a refused
 * pick leaves the former pair in force. The function at the end wraps the view in an overlay
 * dialog and supplies the callback that closes it.
 */
#include "pages/excel/widget/excel_bind_ribbon_dialog.h"

#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/excel/excel_bind_check.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

int px(double design)
{
    return int(std::round(uiRatio(design)));
}

} // namespace

// A missing selectColIndex becomes -1, which stands for no column and keeps OK disabled until one
// is picked.
ExcelBindRibbonDialog::ExcelBindRibbonDialog(ExcelRibbonModel source, RibbonType kind, std::optional<int> selectColIndex,
                                             Confirm onConfirm, std::function<void()> close, QWidget* parent)
    : QWidget(parent)
    , m_source(std::move(source))
    , m_choice(std::make_shared<ExcelBindRibbonDialogViewModel>(BindDataTypeModel{selectColIndex.value_or(-1), kind, 1, -1}))
    , m_onConfirm(std::move(onConfirm))
    , m_close(std::move(close))
{
    const auto sheet = ExcelRibbonModelEX::getExcelSelectSheetModel(m_source);
    // Without a selected sheet or any rows this stays empty. The column box then has no entries,
    // and pickColumn refuses every position.
    const QList<ExcelCellModel> first = sheet && !sheet->cells.isEmpty() ? sheet->cells.first().rowDataList : QList<ExcelCellModel>();
    for (int i = 0; i < first.size(); ++i) {
        const QString value = first[i].value.value_or(QString());
        // Cell text serves as a title only if the first row is marked as names. With the cells
        // "Name" and an empty one, the titles are "Name" and the word for column followed by 2.
        m_titles << (m_source.firstRowSelected && !value.isEmpty() ? value : keyLookup(QStringLiteral("column")) + QString::number(i + 1));
    }

    setFixedSize(px(800), px(450));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(40), px(40), px(40), px(30));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(kitText(QStringLiteral("column")) + QStringLiteral(":"), this), 0, 0, Qt::AlignRight);
    grid->addWidget(new QLabel(kitText(QStringLiteral("transcode")) + QStringLiteral(":"), this), 1, 0, Qt::AlignRight);
    m_columns = new QComboBox(this);
    m_columns->setFixedWidth(px(250));
    m_columns->addItems(m_titles);
    grid->addWidget(m_columns, 0, 1);
    // The activated signal comes from user picks only, so setCurrentIndex in refresh does not lead
    // back into pickColumn.
    connect(m_columns, &QComboBox::activated, this, [this](int position) { pickColumn(position); });

    m_kind = new QToolButton(this);
    m_kind->setFixedWidth(px(250));
    m_kind->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_kind);
    menu->addAction(keyLookup(QStringLiteral("eidtor_ribbonText")), this, [this] { pickKind(RibbonType::text, -1); });
    QMenu* barcodes = menu->addMenu(keyLookup(QStringLiteral("eidtor_ribbonBarcode")));
    for (BarcodeEncodingType s : RibbonEnum::members<BarcodeEncodingType>())
        barcodes->addAction(keyLookup(RibbonEnum::text(s)), this, [this, s] { pickKind(RibbonType::barcode, RibbonEnum::value(s)); });
    QMenu* codes = menu->addMenu(keyLookup(QStringLiteral("eidtor_ribbonQRCode")));
    for (QrcodeEncodingType s : RibbonEnum::members<QrcodeEncodingType>())
        codes->addAction(keyLookup(RibbonEnum::text(s)), this, [this, s] { pickKind(RibbonType::qrcode, RibbonEnum::value(s)); });
    m_kind->setMenu(menu);
    grid->addWidget(m_kind, 1, 1);
    column->addLayout(grid);
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AppButtonArgs cancel;
    cancel.title = QStringLiteral("button_cancel");
    cancel.width = px(200);
    cancel.bgColor = QColor(0xFFF2F2F2);
    // Closes without calling the confirm callback, so the caller hears nothing of a cancelled
    // choice.
    cancel.onTap = [this] {
        if (m_close)
            m_close();
    };
    buttons->addWidget(appButton(std::move(cancel), this));
    buttons->addSpacing(px(20));
    AppButtonArgs ok;
    ok.title = QStringLiteral("button_ok");
    ok.width = px(200);
    ok.titleColor = Qt::white;
    ok.onTap = [this] { tapOk(); };
    m_ok = appButton(std::move(ok), this);
    buttons->addWidget(m_ok);
    buttons->addStretch();
    column->addLayout(buttons);
    // Has to come last, as it writes to the column box, the kind button and the OK button made
    // above.
    refresh();
}

QString ExcelBindRibbonDialog::kindText()
{
    const BindDataTypeModel now = choice();
    return QStringLiteral("       ") + ExcelBindCheck::kindLabel(now.type, now.code);
}

// Returns true only if the column was taken. Its data is tested against the kind chosen at
// present.
bool ExcelBindRibbonDialog::pickColumn(int position)
{
    BindDataTypeModel next = choice();
    if (position < 0 || position >= m_titles.size())
        return false;
    if (const auto misfit = ExcelBindCheck::firstMisfit(m_source, position, next.type, next.code)) {
        showToastLocalize(ExcelBindCheck::misfitText(*misfit));
        // The box already displays the refused column, so it is set back to the one still held in
        // m_choice.
        refresh();
        return false;
    }
    next.colIndex = position;
    m_choice->setState(next);
    refresh();
    return true;
}

// Changes the kind and keeps the column. A refused barcode needs no refresh, because the button's
// text is not touched until the choice is stored.
bool ExcelBindRibbonDialog::pickKind(RibbonType type, int code)
{
    const BindDataTypeModel next{choice().colIndex, type, code, -1};
    // Picking a 2-D symbology tests nothing; the column pick tests it.
    if (type == RibbonType::barcode)
        if (const auto misfit = ExcelBindCheck::firstMisfit(m_source, next.colIndex, type, code)) {
            showToastLocalize(ExcelBindCheck::misfitText(*misfit));
            return false;
        }
    m_choice->setState(next);
    refresh();
    return true;
}

// Asks for both a real kind and a column; tapOk checks it again, so a direct call can't confirm
// half a choice.
bool ExcelBindRibbonDialog::okEnabled()
{
    const BindDataTypeModel now = choice();
    return now.type != RibbonType::empty && now.colIndex != -1;
}

void ExcelBindRibbonDialog::tapOk()
{
    if (!okEnabled())
        return;
    // The choice and the callback are copied to locals first, because closing may take this view
    // down and its members must not be read after that.
    const BindDataTypeModel picked = choice();
    const Confirm confirm = m_onConfirm;
    if (m_close)
        m_close();
    // Runs after closing, so anything the callback shows or rebuilds does not happen underneath
    // this dialog.
    if (confirm)
        confirm(picked);
}

void ExcelBindRibbonDialog::refresh()
{
    const BindDataTypeModel now = choice();
    // An index of -1 leaves the box with no current entry, which is how it looks until a column is
    // picked.
    m_columns->setCurrentIndex(now.colIndex);
    m_kind->setText(kindText());
    m_ok->setEnabled(okEnabled());
}

// Does nothing without an overlay service, and onConfirm is then never called.
void bindRibbonDialog(const ExcelRibbonModel& source, ExcelBindRibbonDialog::Confirm onConfirm, RibbonType kind,
                      std::optional<int> selectColIndex)
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    // The close callback is needed before showDialog has returned the dialog's tag. Both share
    // this string, which is filled in once the dialog is shown, so the callback reads the right
    // tag when it runs.
    auto tag = std::make_shared<QString>();
    auto* content = new ExcelBindRibbonDialog(source, kind, selectColIndex, std::move(onConfirm), [tag] { dismissDialog(*tag); });
    PublicDialogArgs args;
    args.width = uiRatio(800);
    args.height = uiRatio(500);
    args.bgColor = Qt::white;
    *tag = overlay->showDialog(publicDialogWidget(content, QStringLiteral("selectBindContent"), std::move(args)));
}
