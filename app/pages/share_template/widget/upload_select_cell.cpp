/*
 * Draws one selectable label as two stacked children: the template card below and a marks layer
 * above it. Both ignore the mouse, so each click lands on the cell, which passes it to the tap
 * callback. The cell doesn't select itself on a tap: its owner calls setSelected, and the marks
 * layer reads the new state back from the cell when it repaints.
 */
#include "pages/share_template/widget/upload_select_cell.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/widget/template_cell.h"
#include "widget/kit_icons.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// What lies over the card: the check mark, or the cover of a label that cannot be chosen.
class CellMarks : public QWidget {
public:
    // The cell pointer is not owned; the cell is also the parent, so it outlives this layer.
    CellMarks(const UploadSelectCell* cell, QWidget* parent) : QWidget(parent), m_cell(cell)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!m_cell->isEligible()) {
            p.fillRect(rect(), QColor(0, 0, 0, 150));
            p.setPen(Qt::white);
            QFont font = p.font();
            font.setPixelSize(int(uiRatio(14)));
            p.setFont(font);
            p.drawText(rect().adjusted(int(uiRatio(10)), 0, -int(uiRatio(10)), 0), Qt::AlignCenter | Qt::TextWordWrap,
                       kSystemLabelIneligibleText);
        }
        if (m_cell->isSelected()) {
            const QRectF mark(uiRatio(10), uiRatio(10), uiRatio(20), uiRatio(20));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(kThemeColor));
            p.drawEllipse(mark);
            // The check is inset by 4 on each side: the 20 wide circle at 10,10 holds a 12 wide
            // check starting at 14,14, before scaling.
            kit::paintCheckMark(p, mark.adjusted(uiRatio(4), uiRatio(4), -uiRatio(4), -uiRatio(4)), Qt::white);
        }
    }

private:
    const UploadSelectCell* m_cell;
};

} // namespace

UploadSelectCell::UploadSelectCell(const TemplateModel& label, bool eligible, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_label(label), m_eligible(eligible), m_onTap(std::move(onTap))
{
    TemplateCellArgs args;
    args.localDirectoryName = label.localDirectoryName;
    m_card = templateCell(label.name, label.height, label.width, std::move(args), this);
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_marks = new CellMarks(this, this);
    setCursor(eligible ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void UploadSelectCell::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    m_marks->update();
}

void UploadSelectCell::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed, even if the pointer has left it, so the
    // rect test lets a user cancel by dragging off the cell.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_eligible && m_onTap)
        m_onTap();
}

void UploadSelectCell::resizeEvent(QResizeEvent*)
{
    m_card->setGeometry(rect());
    m_marks->setGeometry(rect());
    m_marks->raise();
}
