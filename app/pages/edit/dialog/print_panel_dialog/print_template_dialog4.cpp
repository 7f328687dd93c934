/*
 * Builds the print panel, with printer, copies, mirroring and range on the left and the preview
 * with its page bar on the right, and runs prints from it. The range model holds the page, copies
 * and range: the controls write to it, and its watch refreshes the sections, while the previewed
 * label is set explicitly after a page or copies change. A new printer name starts a background
 * question about unprinted margins, whose answer shades the preview and feeds the warning. A print
 * passes through tapPrint, beginPrint and startPrint, with m_printPending held until the report
 * arrives or the start fails.
 */
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"

#include "common/clock/timer.h"
#include "common/color/app_colors.h"
#include "common/host/host_messenger.h"
#include "common/log/console.h"
#include "engine/method_channel.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/dialog/print_panel_dialog/print_media_margins.h"
#include "pages/edit/dialog/print_panel_dialog/print_panel_icon.h"
#include "pages/edit/dialog/print_panel_dialog/print_preview_view.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/save/edit_template_view_model_save_ex.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "printer/print_page_format.h"
#include "widget/app_button.h"
#include "widget/arrow_list_button.h"
#include "widget/clear_layout.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/qty/input_num_widget.h"
#include "widget/views/switch_button.h"

#include <QButtonGroup>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kDialogTag = QStringLiteral("printTemplate");
const QString kSettingsChannel = QStringLiteral("com.quorventa.printer_settings");

int px(double design)
{
    return qRound(uiRatio(design));
}

QLabel* textLabel(const QString& text, QWidget* parent, double size = 14)
{
    auto* label = new QLabel(text, parent);
    label->setFont(appTextStyle({.fontSize = uiRatio(size)}).font());
    return label;
}

// Whole millimetres without decimals, others in their shortest form.
QString millimetres(double mm)
{
    // 60.0 becomes "60" and 40.5 stays "40.5". The bound of 1e15 keeps the cast to qint64 in
    // range, and a non-finite value falls through to the general form.
    if (std::isfinite(mm) && mm == std::floor(mm) && std::abs(mm) < 1e15)
        return QString::number(qint64(mm));
    return QString::number(mm, 'g', QLocale::FloatingPointShortest);
}

// A value shown inside a title's line keeps its own direction: left to right for sizes, that of
// its first letter for a label's name.
QString leftToRightIsolate(const QString& text)
{
    // U+2066 opens the isolate and U+2069 closes it; without the closing mark the forced direction
    // would run on into text appended after it.
    return QChar(0x2066) + text + QChar(0x2069);
}

QString firstStrongIsolate(const QString& text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

QWidget* divider(QWidget* parent, bool vertical)
{
    auto* line = new QWidget(parent);
    if (vertical)
        line->setFixedWidth(std::max(1, px(vertical ? 2 : 1)));
    else
        line->setFixedHeight(std::max(1, px(1)));
    // A plain child widget paints its palette's Window colour only with auto fill on; without it
    // the line would be invisible.
    line->setAutoFillBackground(true);
    QPalette grey = line->palette();
    grey.setColor(QPalette::Window, QColor(0xFFE5E5E5));
    line->setPalette(grey);
    return line;
}

AppButton* iconButton(PrintPanelIcon::Kind kind, QSize size, double iconHeight, std::function<void()> onTap, QWidget* parent)
{
    AppButtonArgs args;
    args.width = size.width();
    args.height = size.height();
    args.bgColor = Qt::transparent;
    args.customChild = new PrintPanelIcon(kind, QSize(px(iconHeight), px(iconHeight)));
    args.onTap = std::move(onTap);
    return appButton(std::move(args), parent);
}

// Parses in 64 bits and then clamps, so "3000000000" gives INT_MAX instead of the fallback. Empty
// text, text that is not a number and a number too long for 64 bits give the fallback.
int intOf(const QString& text, int fallback)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return fallback;
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// Sends the request without waiting for the outcome; an error reply is written to the log. The
// reply handler captures nothing, so it does not depend on the panel still being there when the
// answer comes.
void openPrinterSettingsOnHost(const QString& printer)
{
    engine::MethodChannel channel(hostMessenger(), kSettingsChannel.toStdString());
    channel.invokeMethod("openPrinterSettings",
                         engine::EncodableValue(engine::EncodableMap{{engine::EncodableValue("printerName"),
                                                                      engine::EncodableValue(printer.toStdString())}}),
                         [](const engine::MethodReply& reply) {
                             if (reply.kind == engine::MethodReply::Kind::Error)
                                 consoleLine(QStringLiteral("Failed to open printer settings: ")
                                             + QString::fromStdString(reply.error.message));
                         });
}

} // namespace

// The order of the steps matters. The board and the range come first because the printer and both
// columns use them; m_maxCopies and m_hasExcel must be set before the printer column, which reads
// them for the copies field and the range section; m_pageFormat must be set before the first
// showPrinters, which leads to the media question. The watches come last, since their callbacks
// touch widgets from both columns.
PrintTemplateDialog4::PrintTemplateDialog4(TemplateModel label, bool saveHistory, std::optional<ExcelRibbonModel> excel,
                                           PrintPanelDeps deps, QWidget* parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_saveHistory(saveHistory)
    , m_excel(std::move(excel))
    , m_deps(std::move(deps))
{
    // With a single thread the media questions run one after another, so a slow printer is never
    // asked twice at the same time from this panel.
    m_mediaPool.setMaxThreadCount(1);
    const int rows = m_excel ? int(m_excel->seletedIndexs.size()) : 0;
    // Without its data source (a reprint whose file is gone) a bound label prints as it was
    // stored, without rows: its bound elements keep their stored contents.
    m_board = std::make_unique<PrintLabelBoard>(m_label, rows > 0 ? m_deps.fillRow : PrintLabelBoard::FillRow{}, m_excel);
    // Positions count through the selected rows, not the sheet: three selected rows give 0, 1, 2
    // whatever their own indexes are.
    QList<int> positions;
    for (int i = 0; i < rows; ++i)
        positions.append(i);
    m_range = std::make_shared<IndexPageVM2>(rows, positions);
    if (m_excel)
        m_range->setHeaderFlag(m_excel->firstRowSelected);
    m_printers = m_deps.printers ? m_deps.printers : printerListProvider().read();

    PrintPanelPrinter::Hooks hooks = m_deps.hooks ? *m_deps.hooks : PrintPanelPrinter::appHooks({});
    if (!hooks.saveHistory) {
        // Held weakly, so the hook does not keep the board's document alive; once the document is
        // gone, nothing is saved. A saveHistory hook that came with the dependencies is left in
        // place.
        std::weak_ptr<EditTemplateViewModel> document = m_board->document();
        hooks.saveHistory = [document](std::optional<QByteArray> cover, qint64 copies, const QString& printer) {
            if (auto holder = document.lock())
                EditTemplateViewModelSaveEX::saveTemplateHistoyToDB(holder, std::move(cover), copies, printer);
        };
    }
    m_printer = std::make_unique<PrintPanelPrinter>(m_deps.service ? *m_deps.service : printService(), *m_board,
                                                    std::move(hooks), this);
    // Ends the state that beginPrint opened: until this runs, tapPrint and closePanel return
    // early. The preview is repainted because the printer was given the same board that the
    // preview draws. The signal goes out last, when the panel is ready for another print.
    connect(m_printer.get(), &PrintPanelPrinter::finished, this, [this](const PrintReport& report) {
        m_printPending = false;
        placePrintButton(true);
        refreshSections();
        m_preview->update();
        emit printFinished(report);
    });

    const double modelMax = m_deps.maxPrintNum ? *m_deps.maxPrintNum
                                               : selectPrinterViewModelProvider().read()->getState().maxPrintNum;
    // No model cap (0, before any model was chosen) or a huge one: the panel's own ceiling.
    m_maxCopies = std::isfinite(modelMax) && modelMax >= 1 ? int(std::min<double>(std::floor(modelMax), kMaxCopies)) : kMaxCopies;
    m_pageFormat = PrintPageFormat::getPdfPageFormat(m_label);
    // With no selected rows m_hasExcel is false even if the board reports Excel content, so the
    // range section is not built. A serial number alone still sets m_hasSerialOrExcel, which the
    // page bar and the print request use.
    m_hasExcel = m_board->hasExcel() && rows > 0;
    m_hasSerialOrExcel = m_hasExcel || m_board->hasSerial();
    m_board->showLabel(m_range->getSerialndex(), m_range->getExlceIndex());

    setFixedSize(px(1000), px(650));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildPrinterColumn());
    row->addWidget(divider(this, true));
    row->addWidget(buildPreviewColumn(), 1);

    m_rangeWatch = m_range->watch([this](const IndexPageModel&) { refreshSections(); });
    m_printerWatch = m_printers->watch([this](const PrinterListState&) { showPrinters(); });
    // Both are called once by hand, so the panel is filled from the current state without waiting
    // for a change.
    showPrinters();
    refreshSections();
}

PrintTemplateDialog4::~PrintTemplateDialog4()
{
    // A question under way still reaches the service, which outlives the panel; its answer finds
    // the panel gone.
    m_mediaPool.waitForDone();
    // The watches go first, while the widgets their callbacks use still exist: the child widgets
    // are deleted later, by the base class. The printer is then released while the board it was
    // given is still there.
    m_rangeWatch.reset();
    m_printerWatch.reset();
    m_printer.reset();
}

QWidget* PrintTemplateDialog4::buildPrinterColumn()
{
    auto* column = new QWidget(this);
    column->setFixedSize(px(450), px(650));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(px(40), px(20), px(20), px(20));
    layout->setSpacing(px(10));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(textLabel(kitText(QStringLiteral("eidtor_printerName")), column));
    m_refreshButton = iconButton(PrintPanelIcon::Kind::refresh, QSize(px(60), px(30)), 20, [this] { m_printers->reload(); }, column);
    nameRow->addWidget(m_refreshButton);
    nameRow->addStretch(1);
    layout->addLayout(nameRow);

    // The row starts without its printer selector. showPrinters inserts that at index 0, ahead of
    // the stretch, and needs both this row and the Settings button to exist.
    m_selectorRow = new QWidget(column);
    auto* selectorLayout = new QHBoxLayout(m_selectorRow);
    selectorLayout->setContentsMargins(0, 0, 0, 0);
    selectorLayout->setSpacing(px(6));
    AppButtonArgs settings;
    settings.title = QStringLiteral("setting_title");
    settings.width = px(50);
    settings.height = px(30);
    settings.bgColor = Qt::transparent;
    settings.titleColor = QColor::fromRgba(kThemeColor);
    settings.onTap = [this] { openSettings(); };
    m_settingsButton = appButton(std::move(settings), m_selectorRow);
    // Wider where the word is longer (German, Russian, Arabic).
    const double settingsTitle =
        QFontMetricsF(m_settingsButton->titleTextStyle().font()).horizontalAdvance(kitText(QStringLiteral("setting_title")));
    // At a ratio of 1, a title 72.3 wide needs 82.3 with its padding, so the button grows from 50
    // to 83; selectorWidth then takes the final width into account.
    m_settingsButton->setFixedWidth(std::max(m_settingsButton->width(), qCeil(settingsTitle + uiRatio(10))));
    selectorLayout->addStretch(1);
    selectorLayout->addWidget(m_settingsButton);
    layout->addWidget(m_selectorRow);

    layout->addWidget(textLabel(kitText(QStringLiteral("eidtor_printerNum")), column));
    auto* copies = inputNumWiget(1, m_maxCopies, 1, {}, [this](QtyValue value) { setCopies(int(value.toInt())); }, {}, px(300), 1,
                                 {}, column);
    m_copies = copies->input();
    layout->addWidget(copies);

    auto* mirrorRow = new QHBoxLayout;
    mirrorRow->addWidget(textLabel(kitText(QStringLiteral("eidtor_toolMirror")), column));
    m_mirrorSwitch = switchButton([this](bool on) { setMirror(on); }, false, column);
    mirrorRow->addWidget(m_mirrorSwitch);
    mirrorRow->addStretch(1);
    layout->addLayout(mirrorRow);

    // Without rows the section is not built, which is why refreshSections tests m_rangeSection
    // before it touches the choices and fields.
    if (m_hasExcel) {
        m_rangeSection = buildRangeSection();
        layout->addWidget(m_rangeSection);
    }
    layout->addStretch(1);

    m_printRow = new QWidget(column);
    auto* printLayout = new QHBoxLayout(m_printRow);
    printLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_printRow);
    placePrintButton(true);
    return column;
}

// Replaces the button instead of restyling it, since its colours and state are given at creation.
// The old one goes through deleteLater because this can run inside that button's own tap handler,
// by way of tapPrint and beginPrint. A tap that still reaches the old button is stopped by the
// check of m_printPending.
void PrintTemplateDialog4::placePrintButton(bool enabled)
{
    if (m_printButton)
        m_printButton->deleteLater();
    AppButtonArgs args;
    args.title = QStringLiteral("templateCellMenuType_print");
    args.width = px(200);
    args.height = px(50);
    args.isEnable = enabled;
    args.bgColor = enabled ? QColor::fromRgba(kThemeColor) : QColor(0xFFBDBDBD);
    args.titleColor = Qt::white;
    args.fontSize = uiRatio(17);
    args.onTap = [this] { tapPrint(); };
    m_printButton = appButton(std::move(args), m_printRow);
    m_printButton->setEnabled(enabled);
    static_cast<QHBoxLayout*>(m_printRow->layout())->addWidget(m_printButton, 0, Qt::AlignHCenter);
}

QWidget* PrintTemplateDialog4::buildRangeSection()
{
    auto* section = new QWidget(this);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(textLabel(kitText(QStringLiteral("printRange")), section));
    auto* choices = new QHBoxLayout;
    auto* group = new QButtonGroup(section);
    const std::pair<PrintRangeType, const char*> kinds[] = {
        {PrintRangeType::all, "all"}, {PrintRangeType::once, "currentPage"}, {PrintRangeType::custom, "customRange"}};
    for (const auto& [type, key] : kinds) {
        auto* choice = new QRadioButton(kitText(QString::fromLatin1(key)), section);
        choice->setFont(appTextStyle({.fontSize = uiRatio(14)}).font());
        group->addButton(choice);
        choices->addWidget(choice);
        // The enum's value is the index here, in rangeChoice and in refreshSections, so a new
        // range kind needs a slot in the array as well as an entry in the list above.
        m_rangeChoices[int(type)] = choice;
        // Connected to clicked, not toggled: refreshSections checks a button to match the model,
        // and toggled would send that back into chooseRange as if the user had chosen.
        connect(choice, &QRadioButton::clicked, this, [this, type = type] { chooseRange(type); });
    }
    choices->addStretch(1);
    layout->addLayout(choices);
    m_rangeFields = new QWidget(section);
    auto* fields = new QHBoxLayout(m_rangeFields);
    fields->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rangeFields);
    rebuildRangeFields();
    return section;
}

// Creates both fields anew, because their upper bound is fixed when they are made. m_fieldsPagex
// records the count they were made for, and refreshSections compares it with the current one to
// decide on a rebuild. A count below 1 is treated as 1, which keeps the bounds of the clamps in
// order.
void PrintTemplateDialog4::rebuildRangeFields()
{
    if (!m_rangeFields)
        return;
    const int pagex = std::max(1, m_range->pagex());
    m_fieldsPagex = pagex;
    QLayout* fields = m_rangeFields->layout();
    clearLayout(fields);
    // A start past the end (or an end before the start) is held at the other bound, and a number
    // typed past the label count or below 1 at the fields' own bounds: the range never names a
    // label that does not exist. The field being typed in keeps its text until the typing ends;
    // an arrow's step shows the bound at once, also when the held range is the one already shown.
    const auto showRange = [this](std::optional<QtyValue>) { showRangeFields(); };
    // With 5 labels a typed 9 becomes 5 and a 0 becomes 1. The clamp works in 64 bits before the
    // value is narrowed, so a huge number ends at the bound instead of wrapping.
    const auto bounded = [pagex](QtyValue value) { return int(std::clamp<qint64>(value.toInt(), 1, pagex)); };
    auto* start = inputNumWiget(std::clamp(m_range->rangeStart(), 1, pagex), pagex, 1, showRange,
                                [this, bounded](QtyValue value) {
                                    m_range->updateMixRange(bounded(value));
                                    showRangeFields();
                                },
                                showRange, px(130), 1, {}, m_rangeFields);
    auto* end = inputNumWiget(std::clamp(m_range->rangeEnd(), 1, pagex), pagex, 1, showRange,
                              [this, bounded](QtyValue value) {
                                  m_range->updateMaxRange(bounded(value));
                                  showRangeFields();
                              },
                              showRange, px(130), 1, {}, m_rangeFields);
    // These must be set again on each rebuild: showRangeFields and chooseRange reach the fields
    // through them.
    m_rangeStart = start->input();
    m_rangeEnd = end->input();
    fields->addWidget(start);
    fields->addWidget(textLabel(QStringLiteral(" - "), m_rangeFields));
    fields->addWidget(end);
    static_cast<QHBoxLayout*>(fields)->addStretch(1);
}

QWidget* PrintTemplateDialog4::buildPreviewColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* info = new QWidget(column);
    info->setFixedHeight(px(80));
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(px(20), px(10), px(20), px(10));
    // The values are isolated from the titles around them: in a right-to-left language a size
    // that begins with a number would otherwise be torn apart ("x 40 mm 60:").
    infoLayout->addWidget(textLabel(kitText(QStringLiteral("eidtor_templateName")) + QStringLiteral(":") + firstStrongIsolate(m_label.name), info));
    auto* sizeRow = new QHBoxLayout;
    // A label of 60 by 40.5 reads "60 x 40.5 mm"; the whole value with its unit is one isolate, so
    // its parts keep their order.
    m_sizeText = textLabel(kitText(QStringLiteral("eidtor_printerSize")) + QStringLiteral(":")
                               + leftToRightIsolate(millimetres(m_label.width) + QStringLiteral(" x ") + millimetres(m_label.height)
                                                    + QStringLiteral(" mm")),
                           info);
    sizeRow->addWidget(m_sizeText);
    sizeRow->addSpacing(px(20));
    // The direction's title is a text of its own, so its arrow stands beside it in every language.
    m_directionText = textLabel(kitText(QStringLiteral("editor_templateCableRotation")), info);
    sizeRow->addWidget(m_directionText);
    m_arrow = new PrintPanelIcon(PrintPanelIcon::rotationArrow(m_label.rotation), QSize(px(20), px(20)), info);
    sizeRow->addWidget(m_arrow);
    sizeRow->addStretch(1);
    infoLayout->addLayout(sizeRow);
    layout->addWidget(info);

    auto* area = new QWidget(column);
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(px(10), px(10), px(10), px(10));
    // The view keeps a reference to the board, so the board may change what it shows but must not
    // be replaced while the view is in use.
    m_preview = new PrintPreviewView(*m_board, area);
    areaLayout->addWidget(m_preview);
    layout->addWidget(area, 1);

    m_navBar = buildNavigationBar();
    // A hidden bar keeps its room: the label is fitted into the same box with or without it.
    QSizePolicy navPolicy = m_navBar->sizePolicy();
    navPolicy.setRetainSizeWhenHidden(true);
    m_navBar->setSizePolicy(navPolicy);
    layout->addWidget(m_navBar);
    return column;
}

QWidget* PrintTemplateDialog4::buildNavigationBar()
{
    auto* bar = new QWidget(this);
    bar->setFixedHeight(px(50));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    const QSize button(px(60), px(30));
    layout->addWidget(iconButton(PrintPanelIcon::Kind::first, button, 20, [this] { navigate(Nav::first); }, bar));
    layout->addWidget(divider(bar, true));
    layout->addWidget(iconButton(PrintPanelIcon::Kind::previous, button, 20, [this] { navigate(Nav::previous); }, bar));
    layout->addWidget(divider(bar, true));
    m_navText = textLabel(QString(), bar);
    m_navText->setAlignment(Qt::AlignCenter);
    // The minimum width keeps the buttons on both sides from shifting while the page text is short
    // and changes length.
    m_navText->setMinimumWidth(px(80));
    layout->addWidget(m_navText);
    layout->addWidget(divider(bar, true));
    layout->addWidget(iconButton(PrintPanelIcon::Kind::next, button, 20, [this] { navigate(Nav::next); }, bar));
    layout->addWidget(divider(bar, true));
    layout->addWidget(iconButton(PrintPanelIcon::Kind::last, button, 20, [this] { navigate(Nav::last); }, bar));
    layout->addStretch(1);
    return bar;
}

QRadioButton* PrintTemplateDialog4::rangeChoice(PrintRangeType type) const
{
    return m_rangeChoices[int(type)];
}

// Runs for each change of the printer list and once from the constructor. The selector is built
// anew from the current names, titled with the chosen one, or with nothing while the list is not
// in its value phase. Following the printer and asking for its media each have their own check of
// the name, so a reload that keeps the choice repeats neither.
void PrintTemplateDialog4::showPrinters()
{
    const PrinterListState state = m_printers->state();
    const QString title = state.phase == PrinterListState::Phase::value ? state.name : QString();
    std::vector<ArrowListModel> rows;
    for (const QString& name : m_printers->getAllPrinter())
        rows.push_back({1, name, std::nullopt});
    ArrowListButtonArgs args;
    args.listWidth = px(300);
    args.lineHeight = px(40);
    args.listHeight = px(100);
    args.itemForShow = 8;
    args.showBoard = true;
    args.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
    auto* selector = bttonArrowListWidget(
        std::move(rows), [this](int, const QString& name) { m_printers->updateCurrentPrint(name); }, title, selectorWidth(),
        std::move(args), m_selectorRow);
    // Deleted later and not at once, because the change may come from a choice made in this very
    // selector, whose callback would still be running.
    if (m_selector)
        m_selector->deleteLater();
    m_selector = selector;
    static_cast<QHBoxLayout*>(m_selectorRow->layout())->insertWidget(0, m_selector);
    m_settingsButton->setVisible(state.phase == PrinterListState::Phase::value
                                 && m_printers->currentPrinter().name != kPseudoPrinterName);
    // The preview marks what the chosen printer cannot print, at its own dots.
    const Printer current = m_printers->currentPrinter();
    // followPrinter is called again only when the name differs from the last one followed; its
    // callback repaints the preview once the printer's details are in use.
    if (current.name != m_followedPrinter) {
        m_followedPrinter = current.name;
        m_printer->followPrinter(current, m_label, [this] { m_preview->update(); });
    }
    loadMedia();
}

// Asks the print service which edges the current printer leaves blank. m_mediaPrinter stops a
// second question for the same name, and m_mediaAsks numbers the questions so that a late answer
// can be told from the current one. If printer A is asked as 1 and B as 2, the answer for A
// arrives with 1, differs from 2 and is dropped.
void PrintTemplateDialog4::loadMedia()
{
    const Printer printer = m_printers->currentPrinter();
    if (printer.name == m_mediaPrinter)
        return;
    m_mediaPrinter = printer.name;
    const int ask = ++m_mediaAsks;
    // Cleared and shown before the answer is there, so the former printer's shading does not stay
    // under the new name. For the pseudo printer this is also the final state.
    m_media.reset();
    showMedia();
    if (printer.name == kPseudoPrinterName)
        return;
    // The service may block on the printer: asked off the UI thread, answered back on it.
    PrintService* service = m_deps.service ? m_deps.service : &printService();
    const QSizeF pageMm = m_pageFormat.sizeMm();
    QPointer<PrintTemplateDialog4> panel = this;
    // The worker gets copies of the printer and the page size and reads no member of the panel. It
    // only carries the QPointer along: the pointer is tested on the UI thread, where the panel is
    // destroyed. The answer is posted to qApp because the panel may be gone by then.
    m_mediaPool.start([service, printer, pageMm, panel, ask] {
        std::optional<PrintMedia> media = service->media(printer, pageMm);
        QMetaObject::invokeMethod(qApp, [panel, ask, media = std::move(media)] {
            if (!panel || ask != panel->m_mediaAsks)
                return;
            panel->m_media = media;
            panel->showMedia();
        });
    });
}

// Turns the page's unprinted edges by the label's rotation to match the preview; without an answer
// the margins are null and nothing is shaded. Mirroring is left out on purpose of the picture: the
// view shades the picture after it has been flipped, so these margins already fit what is shown.
void PrintTemplateDialog4::showMedia()
{
    QMarginsF picture;
    if (m_media) {
        const QSizeF pageMm = m_pageFormat.sizeMm();
        picture = PrintMediaMargins::onPicture(m_media->unprintedOnPage(pageMm), m_label.rotation);
    }
    m_preview->setUnprinted(picture);
    emit mediaChanged();
}

// Compares codes and margins in label dots. The margins go from page to picture to label, this
// time with mirroring, because the elements' frames are in the label's own unflipped coordinates.
// At 480 dots for 60 mm there are 8 dots per millimetre, so a 2 mm edge is 16 dots deep; the ratio
// of the width serves all four sides. The list is empty while no media answer is there.
QList<int> PrintTemplateDialog4::codesInUnprintedEdge() const
{
    if (!m_media)
        return {};
    const QSizeF pageMm = m_pageFormat.sizeMm();
    const QMarginsF onLabel =
        PrintMediaMargins::onLabel(PrintMediaMargins::onPicture(m_media->unprintedOnPage(pageMm), m_label.rotation), m_mirror);
    const QSizeF labelMm = m_board->document()->getLabelSizeMM();
    const QSizeF label = m_board->document()->getLabelSize();
    if (labelMm.isEmpty())
        return {};
    const double perMm = label.width() / labelMm.width();
    const QPointF origin = m_board->document()->getLabelBgRect().topLeft();
    QList<EditRibbonLocationModel> codes;
    for (const auto& view : m_board->elements()->state().views) {
        if (view->typeEnum() != RibbonType::barcode && view->typeEnum() != RibbonType::qrcode)
            continue;
        EditRibbonLocationModel frame = view->refreshLocaltionState();
        // Frames are measured from the board's origin and margins from the label's corner: with
        // the background at x 100, a code at x 130 lies 30 dots into the label.
        frame.x -= origin.x();
        frame.y -= origin.y();
        codes.append(frame);
    }
    return PrintMediaMargins::crossing(codes, label, onLabel * perMm);
}

// Gives one line for each problem found, so both can appear together. An empty text lets tapPrint
// go straight on, which is also the result while the service has not answered.
QString PrintTemplateDialog4::printWarning() const
{
    QStringList lines;
    if (m_media && m_media->fit == PrintMedia::Fit::scaled)
        lines << kitText(QStringLiteral("printer_scalesLabel"));
    if (!codesInUnprintedEdge().isEmpty())
        lines << kitText(QStringLiteral("printer_codeInMargin"));
    return lines.join(QLatin1Char('\n'));
}

int PrintTemplateDialog4::selectorWidth() const
{
    // 300, less what a long Settings title needs beside it in the column (450 less its margins).
    const int row = px(450 - 40 - 20);
    // At a ratio of 1 the row is 390 wide: a button of 50 and a spacing of 6 leave 334, so the
    // selector keeps 300, while a button of 100 leaves 284. The button's width is taken off even
    // when it is hidden, so the selector does not change size with the printer.
    return std::min(px(300), row - m_settingsButton->width() - m_selectorRow->layout()->spacing());
}

// Brings the widgets in line with the range model. It runs from the range's watch, at the end of
// construction and after a print. The fields are rebuilt before their numbers are shown, so that
// the numbers go into the new fields.
void PrintTemplateDialog4::refreshSections()
{
    const IndexPageModel state = m_range->getState();
    if (m_rangeSection) {
        m_rangeSection->setVisible(state.page > 1 || m_range->isExcel());
        if (m_range->pagex() != m_fieldsPagex)
            rebuildRangeFields();
        if (QRadioButton* choice = m_rangeChoices[int(state.printRangeType)]; choice && !choice->isChecked())
            choice->setChecked(true);
        showRangeFields();
    }
    // A label with neither serial number nor Excel rows has no bar. Otherwise the bar shows for
    // more than one page, or for a single page when an Excel model was given.
    m_navBar->setVisible(m_hasSerialOrExcel && (m_excel.has_value() || state.page > 1));
    m_navText->setText(QString::number(state.index) + QStringLiteral(" / ") + QString::number(m_range->pagex()));
}

void PrintTemplateDialog4::showRangeFields()
{
    // The field being typed in keeps what is typed: a bound shown mid-word would change the word.
    const auto show = [](InputQty* field, int value) {
        if (field && !field->field()->hasFocus() && field->field()->text() != QString::number(value))
            field->controller()->setText(QString::number(value));
    };
    show(m_rangeStart, m_range->rangeStart());
    show(m_rangeEnd, m_range->rangeEnd());
}

// The range's watch does not do this, so code that moves the shown page has to call it. The board
// is set first because the view paints whatever the board holds at that time.
void PrintTemplateDialog4::showShownLabel()
{
    m_board->showLabel(m_range->getSerialndex(), m_range->getExlceIndex());
    m_preview->update();
}

void PrintTemplateDialog4::navigate(Nav which)
{
    switch (which) {
    case Nav::first: m_range->indexFirst(); break;
    case Nav::previous: m_range->pre(); break;
    case Nav::next: m_range->next(); break;
    case Nav::last: m_range->indexLast(); break;
    }
    showShownLabel();
}

// Mirroring is kept twice: m_mirror for the print request and the margin check, and a copy in the
// view for the picture. The comparison lets this be called from the switch as well as from code,
// since a switch that already has the value is not set again.
void PrintTemplateDialog4::setMirror(bool on)
{
    m_mirror = on;
    if (m_mirrorSwitch->value() != on)
        m_mirrorSwitch->setValue(on);
    m_preview->setMirror(on);
}

// Clamped here too, for callers other than the field: with a maximum of 99, 0 becomes 1 and 150
// becomes 99. The serial and Excel indexes are read again afterwards because the total they depend
// on has changed.
void PrintTemplateDialog4::setCopies(int copies)
{
    copies = std::clamp(copies, 1, m_maxCopies);
    m_range->updateTotalPage(copies);
    showShownLabel();
}

void PrintTemplateDialog4::chooseRange(PrintRangeType type)
{
    // Read before the range changes and the fields are shown anew.
    const QString startText = m_rangeStart ? m_rangeStart->field()->text() : QString();
    const QString endText = m_rangeEnd ? m_rangeEnd->field()->text() : QString();
    m_range->updatePrintType(type);
    switch (type) {
    case PrintRangeType::all: m_range->updateAllRange(); break;
    // The stored bounds are left as they are; the range type alone marks this choice.
    case PrintRangeType::once: break;
    case PrintRangeType::custom: {
        // Within the labels there are, as the fields are.
        const int count = std::max(1, m_range->pagex());
        // With 5 labels, a start text of "8" is held at 5 and an empty one becomes 1. An end that
        // cannot be read falls back to the page count, held within the same bounds.
        m_range->updateMixRange(std::clamp(intOf(startText, 1), 1, count));
        m_range->updateMaxRange(std::clamp(intOf(endText, m_range->getState().page), 1, count));
        break;
    }
    }
}

// Asks first if something would print badly; otherwise the print begins at once. Nothing is marked
// as pending while the question is open, so declining it leaves nothing to undo.
void PrintTemplateDialog4::tapPrint()
{
    if (m_printPending || m_printer->running())
        return;
    const QString warning = printWarning();
    if (warning.isEmpty()) {
        beginPrint();
        return;
    }
    CustomDialogArgs ask;
    ask.content = warning;
    ask.contentColor = Qt::black;
    ask.oktitle = QStringLiteral("printAnyway");
    // The question is a dialog of its own and may be answered after the panel has gone, so its
    // handler holds the panel by a QPointer.
    QPointer<PrintTemplateDialog4> panel = this;
    ask.onOK = [panel] {
        if (panel)
            panel->beginPrint();
    };
    customDialog(std::move(ask));
}

void PrintTemplateDialog4::beginPrint()
{
    // Checked again, because a print may have begun between the question and its answer.
    if (m_printPending || m_printer->running())
        return;
    // Disabled from the first tap until the print has ended, so a second tap sends nothing twice.
    m_printPending = true;
    placePrintButton(false);
    // During this delay the printer is not yet running, so m_printPending alone blocks a second
    // print and the closing of the panel.
    runAfter(this, kPrintDelayMs, [this] { startPrint(); });
}

// Collects the request when the delay is over, so a printer or mirror choice changed in the
// meantime still counts. The range is passed beside the request as the live model.
void PrintTemplateDialog4::startPrint()
{
    PrintPanelPrinter::Request request;
    request.printer = m_printers->currentPrinter();
    request.label = m_label;
    request.pageFormat = m_pageFormat;
    request.saveHistory = m_saveHistory;
    request.mirror = m_mirror;
    request.hasSerialOrExcel = m_hasSerialOrExcel;
    request.hasExcel = m_hasExcel;
    // When the start is refused, the pending state is undone here, as the finished handler does
    // for a print that ran; otherwise the button would stay grey and the panel could not be
    // closed.
    if (!m_printer->printImage(request, *m_range)) {
        m_printPending = false;
        placePrintButton(true);
    }
}

// A handler given in the dependencies takes the place of the host channel.
void PrintTemplateDialog4::openSettings()
{
    const QString name = m_printers->currentPrinter().name;
    if (m_deps.openPrinterSettings)
        m_deps.openPrinterSettings(name);
    else
        openPrinterSettingsOnHost(name);
}

// Does nothing while a print is pending or running: the printer and the board belong to the panel
// and would be destroyed with it.
void PrintTemplateDialog4::closePanel()
{
    if (m_printPending || m_printer->running())
        return;
    if (onClose)
        onClose();
}

// Wires the panel and its frame in both directions. The frame's close button asks the panel, which
// may refuse, and the panel closes the frame through onClose. That handler is set last because it
// needs the finished frame.
QWidget* printTemplateDialog4Frame(const TemplateModel& label, bool saveHistory, const std::optional<ExcelRibbonModel>& excelRibbonModel)
{
    PrintPanelDeps deps;
    deps.fillRow = [](EditAllRibbon& list, int row) { EditAllRibbonExcel::indexExcelRow(list, row); };
    auto* panel = new PrintTemplateDialog4(label, saveHistory, excelRibbonModel, std::move(deps));
    PublicDialogArgs args;
    args.height = uiRatio(700);
    args.bgColor = Qt::white;
    args.onTapClose = [panel] { panel->closePanel(); };
    PublicDialogWidget* frame = publicDialogWidget(panel, QStringLiteral("eidtor_printPreview"), std::move(args));
    panel->onClose = [frame] { closeOwnDialog(frame); };
    return frame;
}

// Returns false, showing nothing, when there is no overlay service or when a dialog with this tag
// is already open, so a repeated call does not stack a second panel.
bool showPrintTemplateDialog4(const TemplateModel& label, bool saveHistory, std::optional<ExcelRibbonModel> excelRibbonModel)
{
    OverlayService* service = overlayService();
    if (!service || service->dialogTags().contains(kDialogTag))
        return false;
    DialogOptions options;
    options.tag = kDialogTag;
    // With the mask and the back action switched off, closing goes by way of closePanel and its
    // check for a print under way.
    options.clickMaskDismiss = false;
    options.backDismiss = false;
    service->showDialog(printTemplateDialog4Frame(label, saveHistory, excelRibbonModel), std::move(options));
    return true;
}
