/*
 * Shows one page of the print history as a table, with a date filter above and paging controls
 * below. The controls do not change the table themselves: they call the view model, whose
 * published state comes back through the watch to showPage. A language change runs showTexts,
 * which ends in showPage, so texts and rows are renewed together. The date dialog gathers its
 * clicks privately and hands them to the view model on OK. Each row's buttons hold a copy of their
 * entry, to open it or print it again.
 */
#include "pages/print_history/print_history_page.h"

#include "common/color/app_colors.h"
#include "l10n/app_lang.h"
#include "l10n/localize.h"
#include "manager/net/net_service.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/home/widget/home_public_center_widget.h"
#include "pages/template_widget/provider/bound_spreadsheet.h"
#include "pages/template_widget/tool/template_tool.h"
#include "widget/kit_icons.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/null_box_widget.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The shortest digits that still give back the same value, with a decimal part added to whole
// numbers: 50 becomes "50.0", while 40.5 stays "40.5".
QString number(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QToolButton* pictureButton(const QString& icon, int w, int h, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(kit::assetIcon(icon));
    button->setIconSize(QSize(w, h));
    button->setAutoRaise(true);
    return button;
}

// The picked days and every day between them in the theme colour with white bold numbers.
void markRange(QCalendarWidget* calendar, const QList<QDate>& picked)
{
    // A null date clears the formats of every day, so days from an earlier range do not stay
    // coloured.
    calendar->setDateTextFormat(QDate(), QTextCharFormat());
    // The calendar paints its current day from the palette and not from the day formats, so the
    // theme colour has to be set here too. This also undoes the hidden highlight pickDates starts
    // with.
    QPalette palette = calendar->palette();
    palette.setColor(QPalette::Highlight, QColor::fromRgba(kThemeColor));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    calendar->setPalette(palette);
    if (picked.isEmpty())
        return;
    QTextCharFormat format;
    format.setBackground(QColor::fromRgba(kThemeColor));
    format.setForeground(Qt::white);
    format.setFontWeight(QFont::Bold);
    // The days may be clicked in either order: the 10th and then the 4th still marks the 4th to
    // the 10th. With one day picked, first and last are the same and one day is marked.
    const auto [from, to] = std::minmax(picked.first(), picked.last());
    for (QDate day = from; day <= to; day = day.addDays(1))
        calendar->setDateTextFormat(day, format);
}

} // namespace

PrintHistoryPage::PrintHistoryPage(std::shared_ptr<PrintHistoryViewModel> holder, QWidget* parent)
    : QWidget(parent)
    , m_holder(std::move(holder))
{
    setObjectName(QStringLiteral("PrintHistoryPage"));
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(uiRatio(20)));

    auto* filter = new QHBoxLayout;
    QToolButton* refresh = pictureButton(QStringLiteral("assets/icons/refresh@2x.png"), int(uiRatio(60)), int(uiRatio(30)), this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    connect(refresh, &QToolButton::clicked, this, [this] { m_holder->reloadData(); });
    m_dates = new QPushButton(this);
    m_dates->setObjectName(QStringLiteral("dateBox"));
    m_dates->setFixedSize(int(uiRatio(320)), int(uiRatio(40)));
    m_dates->setIcon(kit::assetIcon(QStringLiteral("assets/icons/calendar@2x.png")));
    m_dates->setStyleSheet(QStringLiteral("QPushButton{background:white;border-radius:8px;}"));
    connect(m_dates, &QPushButton::clicked, this, &PrintHistoryPage::pickDates);
    filter->addWidget(refresh);
    filter->addStretch();
    filter->addWidget(m_dates);
    // Joining the column moves the row's widgets from the page to content, the widget that carries
    // this layout.
    column->addLayout(filter);

    // Seven columns: 0 to 5 are filled with texts and 6 holds the buttons. The number 6 returns
    // wherever the last column is sized or filled.
    m_table = new QTableWidget(0, 7, this);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(int(uiRatio(56)));
    m_table->horizontalHeader()->setFixedHeight(int(uiRatio(50)));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    // The text columns share the width that the fixed last column leaves over.
    for (int c = 0; c < 6; ++c)
        m_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Fixed);
    // A starting width; showTexts widens the column when the translated title needs more.
    m_table->setColumnWidth(6, int(uiRatio(100)));
    // Headers scale with the page and take a second line where a language's title is long.
    m_table->horizontalHeader()->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    // The lower bound keeps the font size valid at a very small scale, where for example 0.4 would
    // round to 0 pixels.
    m_table->setStyleSheet(QStringLiteral("QTableWidget{border:1px solid #E5E5E5;border-radius:15px;background:white;}"
                                          "QHeaderView::section{background:#F5F5F5;border:none;font-size:%1px;}")
                               .arg(qMax(1, qRound(uiRatio(14)))));
    column->addWidget(m_table, 1);
    // An empty page keeps the table's frame and header; the placeholder stands in its body.
    m_empty = nullBoxWidget({}, m_table->viewport());
    // A layout on the viewport keeps the placeholder centred in the body as the table changes
    // size.
    auto* body = new QVBoxLayout(m_table->viewport());
    body->addWidget(m_empty, 0, Qt::AlignCenter);

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    m_eachPage = new QLabel(this);
    bar->addWidget(m_eachPage);
    m_pageSize = new QComboBox(this);
    m_pageSize->setObjectName(QStringLiteral("pageSize"));
    m_pageSize->addItems(PrintHistoryViewModel::pageSizeOptions());
    m_pageSize->setFixedWidth(int(uiRatio(80)));
    bar->addWidget(m_pageSize);
    bar->addStretch();
    m_range = new QLabel(this);
    m_range->setObjectName(QStringLiteral("rangeText"));
    m_range->setFixedWidth(int(uiRatio(250)));
    m_range->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_range);
    bar->addStretch();
    QToolButton* previous = pictureButton(QStringLiteral("assets/icons/back_arrow@2x.png"), int(uiRatio(50)), int(uiRatio(50)), this);
    previous->setObjectName(QStringLiteral("previousButton"));
    QToolButton* next = pictureButton(QStringLiteral("assets/icons/forward_arrow@2x.png"), int(uiRatio(50)), int(uiRatio(50)), this);
    next->setObjectName(QStringLiteral("nextButton"));
    bar->addWidget(previous);
    bar->addSpacing(int(uiRatio(20)));
    bar->addWidget(next);
    bar->addStretch();
    column->addLayout(bar);
    connect(previous, &QToolButton::clicked, this, [this] { m_holder->updateIndex(false); });
    connect(next, &QToolButton::clicked, this, [this] { m_holder->updateIndex(true); });
    // textActivated fires when the user chooses an item, not when code sets one, so the
    // setCurrentText in showPage does not come back here as a new page size.
    connect(m_pageSize, &QComboBox::textActivated, this, [this](const QString& size) { m_holder->updatePageSize(size.toInt()); });

    m_watch = m_holder->watch([this](const PrintHistoryPageState& page) { showPage(page); });
    m_langWatch = appLangProvider().read()->watch([this](const LangType&) { showTexts(); });
    // This also fills the table, as showTexts ends in showPage. It has to come after the table,
    // the labels and the page size box are made, since both methods use them.
    showTexts();
    m_panel = homePublicCenterWidget(content, width(), height(), this);
}

void PrintHistoryPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The panel takes the content area the home shell gives the page.
    m_panel->setPanelSize(width(), height());
    m_panel->move(0, 0);
}

void PrintHistoryPage::showTexts()
{
    m_table->setHorizontalHeaderLabels({QString(), keyLookup(QStringLiteral("templateName")), keyLookup(QStringLiteral("templateSizeMM")),
                                        keyLookup(QStringLiteral("eidtor_printerName")), keyLookup(QStringLiteral("eidtor_printerNum")),
                                        keyLookup(QStringLiteral("printDate")), keyLookup(QStringLiteral("operation"))});
    // The last column is fixed: never narrower than its title.
    QFont headerFont = m_table->horizontalHeader()->font();
    // The title is measured at the pixel size the style sheet gives the header, so the two sizes
    // must be changed together.
    headerFont.setPixelSize(qMax(1, qRound(uiRatio(14))));
    const int operationTitle = QFontMetrics(headerFont).horizontalAdvance(keyLookup(QStringLiteral("operation")));
    // The title gets 24 scaled units of room. At a scale of 1, a title of 110 pixels gives a width
    // of 134, while one of 60 needs 84 and so gets the minimum of 100.
    m_table->setColumnWidth(6, qMax(int(uiRatio(100)), operationTitle + int(uiRatio(24))));
    m_eachPage->setText(keyLookup(QStringLiteral("eachPageNum")) + QLatin1Char(':'));
    // The date box and the range text are translated too, so the page is shown again from the
    // current state.
    showPage(m_holder->state());
}

void PrintHistoryPage::showPage(const PrintHistoryPageState& page)
{
    // The dates are read from the view model, as they are not taken from the page state passed in.
    showDates();
    // The box is not editable, so a size that is not among its options leaves the choice as it
    // was.
    m_pageSize->setCurrentText(QString::number(page.pageSize));
    const Localize* texts = Localize::current();
    // Without loaded texts a plain form stands in: rows 1 to 10 of 42 read "1 - 10(42)".
    m_range->setText(texts ? texts->printHistoryPage(m_holder->rangeStart(), m_holder->rangeEnd(), page.total)
                           : QStringLiteral("%1 - %2(%3)").arg(m_holder->rangeStart()).arg(m_holder->rangeEnd()).arg(page.total));
    m_empty->setVisible(page.entries.isEmpty());
    // Surplus rows go with their cells. In the rows that stay, setItem and setCellWidget replace
    // the old contents, and the table deletes what it replaces.
    m_table->setRowCount(int(page.entries.size()));
    for (int row = 0; row < page.entries.size(); ++row) {
        const TemplateModel& entry = page.entries[row];
        // The texts are in column order, starting with the blank first column. A label of 50 by 30
        // shows as "50.0x30.0", and the label's own device stands in when no print device was
        // recorded.
        const QStringList texts{QString(), entry.name, number(entry.width) + QLatin1Char('x') + number(entry.height),
                                entry.localHistoryPrintDevice.value_or(entry.device), QString::number(entry.localHistoryPrintNum),
                                PrintHistoryViewModel::getFormatDateString(entry.localHistoryPrintTimeMillis)};
        for (int c = 0; c < texts.size(); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignCenter);
            // A long name can be cut off in its cell, so the tooltip carries it in full.
            if (c == 1)
                item->setToolTip(entry.name);
            m_table->setItem(row, c, item);
        }
        auto* actions = new QWidget(m_table);
        auto* line = new QHBoxLayout(actions);
        line->setContentsMargins(0, 0, 0, 0);
        QToolButton* edit = pictureButton(QStringLiteral("assets/icons/edit@2x.png"), int(uiRatio(25)), int(uiRatio(25)), actions);
        edit->setObjectName(QStringLiteral("editButton"));
        QToolButton* print = pictureButton(QStringLiteral("assets/icons/printer@2x.png"), int(uiRatio(25)), int(uiRatio(25)), actions);
        print->setObjectName(QStringLiteral("printButton"));
        // The entry is copied because the page state it refers to may be replaced before the
        // click. The class name is needed here, since the local button named edit hides the
        // method.
        connect(edit, &QToolButton::clicked, this, [entry] { PrintHistoryPage::edit(entry); });
        connect(print, &QToolButton::clicked, this, [entry] { printAgain(entry); });
        line->addWidget(edit);
        line->addWidget(print);
        m_table->setCellWidget(row, 6, actions);
    }
}

void PrintHistoryPage::showDates()
{
    // No filter shows the translated start and end titles instead of dates.
    const QList<QDate>& days = m_holder->filterDates();
    m_dates->setText(days.isEmpty() ? keyLookup(QStringLiteral("startTime")) + QStringLiteral(" ~ ") + keyLookup(QStringLiteral("endTime"))
                                    : days.first().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" ~ ")
                                          + days.last().toString(QStringLiteral("yyyy-MM-dd")));
}

void PrintHistoryPage::pickDates()
{
    auto* dialog = new QDialog(this);
    dialog->setWindowTitle(keyLookup(QStringLiteral("printDate")));
    dialog->resize(int(uiRatio(400)), int(uiRatio(400)));
    auto* column = new QVBoxLayout(dialog);
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setDateRange(QDate(1970, 1, 1), QDate(QDate::currentDate().year() + 50, 1, 1));
    column->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    column->addWidget(buttons);
    // A range is two clicks: the first day, then the last.
    auto picked = std::make_shared<QList<QDate>>();
    // The calendar keeps a current day for its keys; it shows as picked only once a day is.
    QPalette unpicked = calendar->palette();
    // Giving the highlight the ordinary base and text colours makes the current day look like any
    // other until markRange sets the theme colour.
    unpicked.setColor(QPalette::Highlight, unpicked.color(QPalette::Base));
    unpicked.setColor(QPalette::HighlightedText, unpicked.color(QPalette::Text));
    calendar->setPalette(unpicked);
    connect(calendar, &QCalendarWidget::clicked, dialog, [calendar, picked](QDate day) {
        // A third click starts a new range: after the 5th and the 9th, a click on the 12th leaves
        // the 12th alone as the first day.
        if (picked->size() == 2)
            picked->clear();
        picked->append(day);
        markRange(calendar, *picked);
    });
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog, picked] {
        // OK without a picked day leaves the filter as it was and just closes the dialog. One
        // picked day is passed on as a list of one.
        if (!picked->isEmpty()) {
            m_holder->updateFilterDate(*picked);
            // A range that lists the same page publishes nothing: the box shows it here.
            showDates();
        }
        dialog->accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once while the dialog stays up. That is why the picked days live in a
    // shared pointer held by the handlers, and why the dialog deletes itself on closing.
    dialog->open();
}

void PrintHistoryPage::edit(const TemplateModel& entry) { TemplateTool::openTemplate(false, entry); }

void PrintHistoryPage::printAgain(const TemplateModel& entry)
{
    showLodingLocalize();
    TemplateModel copy = entry;
    // The new localUUID sets this print apart from the history entry, which itself stays
    // unchanged.
    copy.localUUID = RecordSupport::newUUID();
    // The callback holds the copy and no page, so the print dialog can still come up after the
    // page is gone. The loading dialog is dismissed before the print dialog is shown.
    BoundSpreadsheet::load(netSerice(), copy, [copy](std::optional<ExcelRibbonModel> sheet) {
        dismissDialog();
        showPrintTemplateDialog4(copy, true, std::move(sheet));
    });
}
