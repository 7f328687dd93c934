/*
 * Shows which data row the label is filled from and moves it. The step buttons and the chooser all
 * end in goTo(), which stores the row in the shared row model and then fills the elements in the
 * list from it. Changes to either model call refresh(), which copies the row count and header flag
 * from the data source into the row model and then updates the counter and buttons.
 */
#include "pages/excel/widget/excel_row_navigator.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel_row_index_vm.h"
#include "pages/excel/widget/excel_index_dialog.h"
#include "widget/app_text_style.h"
#include "widget/overlay/app_overlay.h"
#include "widget/kit_icons.h"
#include "widget/overlay/overlay_service.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

int px(double design)
{
    return int(std::round(uiRatio(design)));
}

// A step button: a white circle with its arrow. Both the arrow and the ring are black while it
// can step and in the board colour when it cannot.
class StepButton : public QAbstractButton {
public:
    StepButton(QString asset, QWidget* parent) : QAbstractButton(parent), m_asset(std::move(asset))
    {
        setFixedSize(px(20), px(20));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = QColor::fromRgba(isEnabled() ? kBlackColor : kBoardColor);
        const double ring = uiRatio(1);
        p.setPen(QPen(ink, ring));
        p.setBrush(QColor::fromRgba(kWhiteColor));
        // The rectangle shrinks by half the pen width on each side because a stroke is centred on
        // its path. With a 1 px ring on a 20 px button the path is 19 px wide, and the whole ring
        // stays inside the widget.
        p.drawEllipse(QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
        const double icon = uiRatio(15);
        kit::paintAsset(p, QRectF(QPointF(0, 0), QSizeF(icon, icon)).translated(QRectF(rect()).center() - QPointF(icon / 2, icon / 2)),
                        m_asset, ink);
    }

private:
    QString m_asset;
};

} // namespace

ExcelRowNavigator::ExcelRowNavigator(std::shared_ptr<EditAllRibbon> list, std::shared_ptr<ExcelRowIndexVM> row, QWidget* parent)
    : QWidget(parent)
    , m_list(std::move(list))
    , m_row(std::move(row))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(px(10), 0, px(10), 0);
    layout->setSpacing(px(4));
    m_previous = new StepButton(QStringLiteral("assets/icons/btn_pre@2x.png"), this);
    connect(m_previous, &QAbstractButton::clicked, this, &ExcelRowNavigator::previous);
    m_counter = new QPushButton(this);
    m_counter->setFixedSize(px(130), px(30));
    m_counter->setFont(appTextStyle().font());
    m_counter->setCursor(Qt::PointingHandCursor);
    // The border keeps at least 1 px, since at a small scale px(1) can round to 0 and the frame
    // would vanish.
    m_counter->setStyleSheet(QStringLiteral("QPushButton { border: %1px solid %2; background: transparent; color: %3; }")
                                 .arg(std::max(1, px(1)))
                                 .arg(QColor::fromRgba(kColorGreyAEAEAE).name(), QColor::fromRgba(kBlackColor282828).name()));
    connect(m_counter, &QPushButton::clicked, this, &ExcelRowNavigator::openChooser);
    m_next = new StepButton(QStringLiteral("assets/icons/btn_next@2x.png"), this);
    connect(m_next, &QAbstractButton::clicked, this, &ExcelRowNavigator::next);
    layout->addStretch();
    layout->addWidget(m_previous);
    layout->addWidget(m_counter);
    layout->addWidget(m_next);
    layout->addStretch();
    m_listWatch = m_list->watch([this](const EditAllRibbonState&) { refresh(); });
    m_rowWatch = m_row->watch([this](const ExcelRowIndexModel&) { refresh(); });
    // Sets the first visibility, text and button states without waiting for a change in either
    // model.
    refresh();
}

QString ExcelRowNavigator::counterText() const
{
    return QString::number(m_row->state().row) + QStringLiteral(" / ") + QString::number(m_row->rowCount);
}

void ExcelRowNavigator::previous()
{
    // May ask for row 0 when called directly on row 1; goTo() brings it back into range.
    goTo(m_row->state().row - 1);
}

void ExcelRowNavigator::next()
{
    goTo(m_row->state().row + 1);
}

void ExcelRowNavigator::goTo(int row)
{
    // With 12 rows, a request for 13 stays at 12 and one for 0 becomes 1. The inner max keeps the
    // clamp's bounds in order while the count is still 0.
    m_row->updateIndex(std::clamp(row, 1, std::max(1, m_row->rowCount)));
    // The index is read after updateIndex() so the elements are filled from the new row, not the
    // one just left.
    EditAllRibbonExcel::indexExcelRow(*m_list, m_row->getIndex());
    refresh();
}

void ExcelRowNavigator::openChooser()
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    // The close callback has to exist before showAttached() returns the tag it needs. Both share
    // this string, which is filled in once the chooser is shown and read only when it closes.
    auto tag = std::make_shared<QString>();
    auto* chooser = new ExcelIndexDialog(m_row->state().row, m_row->rowCount, [this](int row) { goTo(row); },
                                         [tag] { dismissDialog(*tag); });
    AttachOptions options;
    options.target = m_counter;
    options.offset = QPointF(0, uiRatio(5));
    *tag = overlay->showAttached(chooser, options);
}

void ExcelRowNavigator::refresh()
{
    // The row count and header flag follow the label's data source.
    const auto source = EditAllRibbonExcel::getExcelModel(*m_list);
    setVisible(source.has_value());
    // Without a source the box is hidden, and the row model and counter keep their last values
    // until a source returns.
    if (!source)
        return;
    // The count is the number of chosen rows, not the size of the sheet, and is at least 1. It
    // must be set before counterText() below reads it.
    m_row->rowCount = std::max<int>(1, int(source->seletedIndexs.size()));
    m_row->firstRowSelected = source->firstRowSelected;
    m_counter->setText(counterText());
    m_previous->setEnabled(m_row->hasPre());
    m_next->setEnabled(m_row->hasNext());
}
