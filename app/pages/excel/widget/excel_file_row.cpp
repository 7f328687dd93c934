/*
 * Draws one spreadsheet entry and reports taps on it through the given actions. The row holds its
 * own copy of the entry and never changes it, so a new selection shows only once the chooser has
 * built new rows. Left-button releases go to m_tap, which calls the single or double tap action,
 * while the buttons call theirs directly. Each action may be empty and is checked before the call.
 */
#include "pages/excel/widget/excel_file_row.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "pages/excel/provider/excel_file_view_model.h"
#include "widget/app_button.h"
#include "widget/app_text_style.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

ExcelFileRow::ExcelFileRow(CloudExcelItem item, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_actions(std::move(actions))
    , m_tap([this] { if (m_actions.onSingleTap) m_actions.onSingleTap(m_item); },
            [this] { if (m_actions.onDoubleTap) m_actions.onDoubleTap(m_item); })
{
    setFixedHeight(int(uiRatio(70)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(uiRatio(60)), 0, int(uiRatio(20)), 0);
    const QFont font = appTextStyle({.fontSize = uiRatio(14)}).font();
    // A width of 0 leaves the label at its natural width. The height limit keeps a long wrapped
    // name inside the row, 44 against 70.
    auto text = [&](const QString& t, double width) {
        auto* label = new QLabel(t);
        label->setFont(font);
        label->setWordWrap(true);
        label->setMaximumHeight(int(uiRatio(44)));
        if (width > 0)
            label->setFixedWidth(int(uiRatio(width)));
        return label;
    };
    if (!m_item.isLocalFile)
        row->addWidget(text(QStringLiteral("\u2601"), 0));
    // A cloud entry's name is 43 narrower, which leaves room for the cloud mark in front of it.
    row->addWidget(text(nameText(), m_item.isLocalFile ? 400 : 357));
    row->addWidget(text(timeText(), 0));
    row->addStretch();
    row->addWidget(text(sizeText(), 0));
    if (m_item.isLocalFile) {
        m_upload = appButton({.title = QStringLiteral("\u2191"), .onTap = [this] { if (m_actions.onUpload) m_actions.onUpload(m_item); },
                              .width = uiRatio(40), .height = uiRatio(40), .bgColor = QColor(Qt::transparent)});
        row->addWidget(m_upload);
    }
    m_delete = appButton({.title = QStringLiteral("\u2715"), .onTap = [this] { if (m_actions.onDelete) m_actions.onDelete(m_item); },
                          .width = uiRatio(40), .height = uiRatio(40), .bgColor = QColor(Qt::transparent)});
    row->addWidget(m_delete);
}

QString ExcelFileRow::nameText() const
{
    return m_item.originalName;
}

QString ExcelFileRow::timeText() const
{
    // The timestamp counts milliseconds since 1970 in UTC and is shown in local time: 0 reads
    // 1970-01-01 08:00:00 at UTC+8.
    return QDateTime::fromMSecsSinceEpoch(m_item.timestamp).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString ExcelFileRow::sizeText() const
{
    return ExcelFileViewModel::sizeText(m_item);
}

void ExcelFileRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_tap.onTapUp();
}

void ExcelFileRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0xFFEEEEEE));
    // Half a pixel up puts the line in the middle of the last pixel row, so antialiasing does not
    // spread it over two.
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    // The circle lies in the layout's left margin of 60, from 20 to 40, clear of the labels. In a
    // row 70 high it spans 25 to 45 when uiRatio leaves sizes unchanged.
    const QRectF mark(uiRatio(20), height() / 2.0 - uiRatio(10), uiRatio(20), uiRatio(20));
    p.setPen(QPen(m_item.select ? QColor(kThemeColor) : QColor(0xFFBFBFBF), uiRatio(1.5)));
    p.setBrush(m_item.select ? QColor(kThemeColor) : QColor(Qt::white));
    p.drawEllipse(mark);
    if (m_item.select) {
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(mark.center(), uiRatio(4), uiRatio(4));
    }
}
