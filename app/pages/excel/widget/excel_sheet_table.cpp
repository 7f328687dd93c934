/*
 * Draws and operates one sheet's table from two watched states: m_last, a copy of the view model's
 * state with the search word and chosen indexes, and m_position, the scroll offset. refilter()
 * turns the word into m_shown, the sheet positions of the visible rows, and painting, hit testing
 * and select-all work through that list. A new word refilters and lays out the bars again, while
 * other changes only repaint. Offsets and the k sizes are in design units, and bar values and
 * geometry are in widget pixels, with uiRatio() converting between them.
 */
#include "pages/excel/widget/excel_sheet_table.h"

#include "common/color/app_colors.h"
#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUuid>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const QColor kGrid(0xFFE5E5E5);
const QColor kHeaderBg(0xFFF5F5F5);

void drawMark(QPainter& p, const QRectF& box, bool ticked)
{
    // The box only gives the centre. The mark is 18 design units wide whatever the box measures,
    // so header and row marks match.
    const QRectF mark(box.center() - QPointF(uiRatio(9), uiRatio(9)), QSizeF(uiRatio(18), uiRatio(18)));
    p.setPen(QPen(ticked ? QColor(kThemeColor) : QColor(0xFFBFBFBF), uiRatio(1.5)));
    p.setBrush(ticked ? QColor(kThemeColor) : QColor(Qt::white));
    p.drawRoundedRect(mark, uiRatio(3), uiRatio(3));
    if (ticked) {
        p.setPen(QPen(Qt::white, uiRatio(2)));
        const QPointF c = mark.center();
        p.drawPolyline(QList<QPointF>{c + QPointF(-uiRatio(5), 0), c + QPointF(-uiRatio(1), uiRatio(4)),
                                      c + QPointF(uiRatio(5), -uiRatio(4))});
    }
}

} // namespace

ExcelSheetTable::ExcelSheetTable(Args args, QWidget* parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_positionKey(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // The key is a fresh UUID for this table, so several sheets open side by side keep separate
    // scroll offsets.
    m_position = excelDragPisitionProvider().read(m_positionKey);
    m_last = m_args.viewModel->state();

    m_search = new QLineEdit(this);
    m_search->setClearButtonEnabled(true);
    m_search->setGeometry(QRect(0, int(uiRatio(7.5)), int(uiRatio(350)), int(uiRatio(35))));
    m_search->setText(filterActive() ? m_last.searchWord : QString());
    // Typing alone doesn't search. Return sends the word, while emptying the field, by the clear
    // button or by deleting the last letter, sends an empty word at once.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { m_args.viewModel->searchWord(m_search->text()); });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())  // the clear button
            m_args.viewModel->searchWord(QString());
    });

    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    // Bars count widget pixels and the position holds design units. Where uiRatio(1) is 1.5, a bar
    // value of 150 becomes an offset of 100, which is two rows.
    connect(m_hBar, &QScrollBar::valueChanged, this, [this](int v) { m_position->updateX(v / uiRatio(1)); });
    connect(m_vBar, &QScrollBar::valueChanged, this, [this](int v) { m_position->updateY(v / uiRatio(1)); });

    m_stateSub = m_args.viewModel->watch([this](const ExcelRibbonModel& next) {
        // Compared before m_last is overwritten. The new state must then be stored before
        // refilter() and filterActive() run, as both read the word from m_last.
        const bool searchChanged = next.searchWord != m_last.searchWord;
        m_last = next;
        if (searchChanged) {
            refilter();
            m_search->setText(filterActive() ? next.searchWord : QString());
        }
        update();
    });
    m_positionSub = m_position->watch([this](const BoardLTModel&) { update(); });
    // Comes last because it needs the position, the bars and m_last to be in place.
    refilter();
}

ExcelSheetTable* sheetWidget(ExcelSheetTable::Args args, QWidget* parent)
{
    return new ExcelSheetTable(std::move(args), parent);
}

QStringList ExcelSheetTable::headerTitles(const ExcelSheetModel& sheet, bool firstRowSelected)
{
    QStringList titles;
    if (sheet.cells.isEmpty())
        return titles;
    const QString column = keyLookup(QStringLiteral("column"));
    // The first row alone decides how many titles there are, just as it decides tableWidth().
    const QList<ExcelCellModel>& first = sheet.cells.front().rowDataList;
    for (qsizetype i = 0; i < first.size(); ++i) {
        const QString value = first[i].value.value_or(QString());
        titles.append(firstRowSelected && !value.isEmpty() ? value : column + QString::number(i + 1));
    }
    return titles;
}

bool ExcelSheetTable::filterActive() const
{
    // Outside a new import the filter counts as active even with an empty word, which matches
    // every row. In a new import it applies only to the sheet the view model currently points at,
    // and only once a word is set.
    return !m_args.isNewImport || (m_args.sheetPosition == m_args.viewModel->index && !m_last.searchWord.isEmpty());
}

void ExcelSheetTable::refilter()
{
    m_shown.clear();
    const bool filtering = filterActive();
    const QString word = m_last.searchWord.toLower();
    // Starts past the row of names, so that row can't be matched or chosen. In a sheet of four
    // rows with names, a word found in rows 1 and 3 gives m_shown = {1, 3}. Both sides are
    // lower-cased, and a cell without a value counts as empty text.
    for (qsizetype r = m_args.firstRowSelected ? 1 : 0; r < m_args.sheet.cells.size(); ++r) {
        if (filtering) {
            const QList<ExcelCellModel>& cells = m_args.sheet.cells[r].rowDataList;
            const bool match = std::any_of(cells.begin(), cells.end(), [&word](const ExcelCellModel& cell) {
                return cell.value.value_or(QString()).toLower().contains(word);
            });
            if (!match)
                continue;
        }
        m_shown.append(r);
    }
    // Returns to the top, since the old offset could lie past the end of a shorter list.
    m_position->updateY(0);
    layoutBars();
}

QString ExcelSheetTable::counterText() const
{
    // The total covers all data rows, whether or not the filter shows them: 3 chosen in a sheet of
    // 10 rows with names reads 3/9. The max keeps an empty sheet at 0 instead of -1.
    const qsizetype dataRows = std::max<qsizetype>(0, m_args.sheet.cells.size() - (m_args.firstRowSelected ? 1 : 0));
    return QString::number(m_last.seletedIndexs.size()) + u'/' + QString::number(dataRows);
}

bool ExcelSheetTable::selectAllTicked() const
{
    // all_of is true for an empty list, so without this check a search with no matches would show
    // a ticked box.
    if (m_shown.isEmpty())
        return false;
    return std::all_of(m_shown.begin(), m_shown.end(), [this](qsizetype r) {
        return m_last.seletedIndexs.contains(m_args.sheet.cells[r].index);
    });
}

void ExcelSheetTable::tapSelectAll()
{
    // Collects the rows' own indexes, not their positions, and only for shown rows. Under a filter
    // the view model is therefore given just the matches to add or clear.
    QList<qint64> indexes;
    for (const qsizetype r : m_shown)
        indexes.append(m_args.sheet.cells[r].index);
    const bool ticked = selectAllTicked();
    if (filterActive()) {
        if (ticked)
            m_args.viewModel->clearAllSelect(indexes);
        else
            m_args.viewModel->selectIndex(indexes, false);
    } else if (ticked) {
        m_args.viewModel->clearSelect();
    } else {
        m_args.viewModel->onTapSelectAll(indexes);
    }
}

void ExcelSheetTable::tapShownRow(qsizetype shownPosition)
{
    // A tap in the blank space below the last row gives a position past the end and is ignored.
    if (shownPosition >= 0 && shownPosition < m_shown.size())
        m_args.viewModel->selectIndex({m_args.sheet.cells[m_shown[shownPosition]].index});
}

qint64 ExcelSheetTable::rowNumber(qsizetype shownPosition) const
{
    // The number comes from the row's own index, so a filtered row keeps it. Index 4 shows as 4
    // when the first row holds names and as 5 when it doesn't.
    const qint64 index = m_args.sheet.cells[m_shown[shownPosition]].index;
    return m_args.firstRowSelected ? index : index + 1;
}

double ExcelSheetTable::tableWidth() const
{
    const qsizetype columns = m_args.sheet.cells.isEmpty() ? 0 : m_args.sheet.cells.front().rowDataList.size();
    // Six columns give 6 * 100 + 50 + 90 = 740.
    return double(columns) * kColumnW + kSelectW + kNumberW;
}

double ExcelSheetTable::horizontalOverflow() const
{
    // Zero or less means the columns fit. A 740-wide table in a 600-wide widget overflows by 140.
    return tableWidth() - width() / uiRatio(1);
}

double ExcelSheetTable::visibleRowsHeight() const
{
    // A 500-high widget leaves 400 for rows, or 385 when the horizontal bar takes its strip.
    return height() / uiRatio(1) - kBarRowH - kHeaderH - (horizontalOverflow() > 0 ? kBarThickness : 0);
}

double ExcelSheetTable::verticalOverflow() const
{
    return double(m_shown.size()) * kRowH - visibleRowsHeight();
}

void ExcelSheetTable::layoutBars()
{
    const double thick = uiRatio(kBarThickness);
    const bool showH = horizontalOverflow() > 0;
    const bool showV = verticalOverflow() > 0;
    m_hBar->setVisible(showH);
    m_vBar->setVisible(showV);
    if (showH) {
        m_hBar->setGeometry(QRect(0, int(height() - thick), int(width() - (showV ? thick : 0)), int(thick)));
        // The vertical bar covers the rightmost 15 units, so the range grows by that much;
        // otherwise the end of the last column would stay hidden behind it. An overflow of 140
        // then scrolls up to 155.
        m_hBar->setRange(0, int(uiRatio(horizontalOverflow() + (showV ? kBarThickness : 0))));
        m_hBar->setPageStep(width());
    } else {
        // With the bar hidden there is no way to scroll back, so any remaining sideways offset is
        // dropped.
        m_position->updateX(0);
    }
    if (showV) {
        const double top = uiRatio(kBarRowH + kHeaderH);
        m_vBar->setGeometry(QRect(int(width() - thick), int(top), int(thick), int(height() - top - (showH ? thick : 0))));
        m_vBar->setRange(0, int(uiRatio(verticalOverflow())));
        m_vBar->setPageStep(int(uiRatio(visibleRowsHeight())));
    } else {
        m_position->updateY(0);
    }
}

QRectF ExcelSheetTable::selectAllRect() const
{
    return QRectF(0, uiRatio(kBarRowH), uiRatio(kSelectW), uiRatio(kHeaderH));
}

QRectF ExcelSheetTable::rowRect(qsizetype shownPosition) const
{
    // At an offset of 100, position 3 starts at 100 + 150 - 100 = 150 design units. Rows scrolled
    // out of view still get a rectangle, which may lie behind the header or below the widget.
    const double top = uiRatio(kBarRowH + kHeaderH) + uiRatio(shownPosition * kRowH - offset().y);
    return QRectF(0, top, width(), uiRatio(kRowH));
}

void ExcelSheetTable::resizeEvent(QResizeEvent*)
{
    layoutBars();
}

void ExcelSheetTable::wheelEvent(QWheelEvent* event)
{
    // Also protects the clamp below, whose upper bound would otherwise be negative.
    if (verticalOverflow() <= 0)
        return;
    const double y = std::clamp(offset().y - event->angleDelta().y() / uiRatio(1), 0.0, verticalOverflow());
    m_position->updateY(y);
    // Keeps the thumb in step. When the bar's value changes, its handler writes the offset back,
    // cut to whole pixels.
    m_vBar->setValue(int(uiRatio(y)));
    event->accept();
}

void ExcelSheetTable::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (selectAllRect().contains(at)) {
        tapSelectAll();
        return;
    }
    const double rowsTop = uiRatio(kBarRowH + kHeaderH);
    // Releases on the search strip, the header or a visible bar choose no row.
    if (at.y() < rowsTop || (m_vBar->isVisible() && at.x() >= m_vBar->x()) || (m_hBar->isVisible() && at.y() >= m_hBar->y()))
        return;
    // Both terms are counted in rows, so pixels and design units can be added. At a ratio of 1, a
    // tap at y 240 with an offset of 70 gives 140 / 50 + 70 / 50 = 4.2, hence position 4.
    const qsizetype shown = qsizetype(std::floor((at.y() - rowsTop) / uiRatio(kRowH) + offset().y / kRowH));
    tapShownRow(shown);
}

void ExcelSheetTable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    if (m_args.showTopLine)
        p.fillRect(QRectF(0, 0, width(), uiRatio(1.5)), QColor(0xFFEEEEEE));

    const double x = uiRatio(offset().x);
    const double y = uiRatio(offset().y);
    const double selectW = uiRatio(kSelectW), numberW = uiRatio(kNumberW), columnW = uiRatio(kColumnW), rowH = uiRatio(kRowH);
    const double headerTop = uiRatio(kBarRowH), rowsTop = headerTop + uiRatio(kHeaderH);
    QFont font = appTextStyle({.fontSize = uiRatio(14)}).font();
    p.setFont(font);

    // Data rows in view only.
    p.save();
    p.setClipRect(QRectF(0, rowsTop, width(), uiRatio(visibleRowsHeight())));
    const qsizetype first = qsizetype(offset().y / kRowH);
    // The extra 2 covers rows cut off at the top and bottom. An offset of 70 with 385 visible
    // gives first 1 and last 1 + 7 + 2 = 10, so positions 1 to 9 are drawn.
    const qsizetype last = std::min<qsizetype>(m_shown.size(), first + qsizetype(visibleRowsHeight() / kRowH) + 2);
    for (qsizetype s = first; s < last; ++s) {
        const ExcelSheetCellModel& row = m_args.sheet.cells[m_shown[s]];
        const double top = rowsTop + s * rowH - y;
        p.setPen(kGrid);
        p.drawLine(QPointF(0, top + rowH), QPointF(width(), top + rowH));
        p.setPen(QColor(0xFF282828));
        const QRectF number(selectW - x, top, numberW, rowH);
        p.drawText(number, Qt::AlignCenter, QString::number(rowNumber(s)));
        for (qsizetype c = 0; c < row.rowDataList.size(); ++c) {
            const QRectF cell(selectW + numberW + c * columnW - x, top, columnW, rowH);
            // Skips cells wholly under the fixed choice column or beyond the right edge.
            if (cell.right() < selectW || cell.left() > width())
                continue;
            const QString text = p.fontMetrics().elidedText(row.rowDataList[c].value.value_or(QString()), Qt::ElideRight,
                                                             int(columnW - uiRatio(8)));
            p.drawText(cell.adjusted(uiRatio(4), 0, -uiRatio(4), 0), Qt::AlignCenter, text);
        }
        // The choice column stays put sideways.
        p.fillRect(QRectF(0, top, selectW, rowH), Qt::white);
        // Drawn after the white fill, which hides cells scrolled beneath this column.
        drawMark(p, QRectF(0, top, selectW, rowH), m_last.seletedIndexs.contains(row.index));
    }
    p.restore();

    // Header row.
    p.fillRect(QRectF(0, headerTop, width(), uiRatio(kHeaderH)), kHeaderBg);
    const QStringList titles = headerTitles(m_args.sheet, m_args.firstRowSelected);
    p.setPen(QColor(0xFF282828));
    for (qsizetype c = 0; c < titles.size(); ++c) {
        const QRectF cell(selectW + numberW + c * columnW - x, headerTop, columnW, uiRatio(kHeaderH));
        p.drawText(cell.adjusted(uiRatio(4), 0, -uiRatio(4), 0), Qt::AlignCenter,
                   p.fontMetrics().elidedText(titles[c], Qt::ElideRight, int(columnW - uiRatio(8))));
    }
    const QRectF counter(selectW - x, headerTop, numberW, uiRatio(kHeaderH));
    // Filled after the titles so those scrolled left disappear under the select-all box.
    p.fillRect(QRectF(0, headerTop, selectW, uiRatio(kHeaderH)), kHeaderBg);
    const QString count = counterText();
    const qsizetype slash = count.indexOf(u'/');
    const QString chosen = count.left(slash);
    const QString rest = count.mid(slash);
    const double chosenW = p.fontMetrics().horizontalAdvance(chosen), restW = p.fontMetrics().horizontalAdvance(rest);
    // The two colours need two draws, so both widths are measured and centred as one text. Around
    // a centre of 95, widths 10 and 20 start at 80 and 90.
    const double left = counter.center().x() - (chosenW + restW) / 2;
    p.setPen(QColor(kThemeColor));
    p.drawText(QRectF(left, headerTop, chosenW, uiRatio(kHeaderH)), Qt::AlignVCenter | Qt::AlignLeft, chosen);
    p.setPen(QColor(0xFF282828));
    p.drawText(QRectF(left + chosenW, headerTop, restW + 1, uiRatio(kHeaderH)), Qt::AlignVCenter | Qt::AlignLeft, rest);
    drawMark(p, selectAllRect(), selectAllTicked());
}
