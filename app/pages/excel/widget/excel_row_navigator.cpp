#include "pages/excel/widget/excel_row_navigator.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel_row_index_vm.h"
#include "pages/excel/widget/excel_index_dialog.h"
#include "widget/app_button.h"
#include "widget/overlay/app_overlay.h"
#include "widget/kit_icons.h"
#include "widget/overlay/overlay_service.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

int px(double design)
{
    return int(std::round(uiRatio(design)));
}

// The arrow of a step button: black while it can step, in the board colour when not.
class StepIcon : public QWidget {
public:
    explicit StepIcon(QString asset) : m_asset(std::move(asset)) { setFixedSize(px(15), px(15)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        kit::paintAsset(p, QRectF(rect()), m_asset, QColor::fromRgba(isEnabled() ? kBlackColor : kBoardColor));
    }

private:
    QString m_asset;
};

AppButton* stepButton(const QString& asset, std::function<void()> onTap, QWidget* parent)
{
    AppButtonArgs args;
    args.customChild = new StepIcon(asset);
    args.width = px(30);
    args.height = px(30);
    args.bgColor = Qt::transparent;
    args.onTap = std::move(onTap);
    return appButton(std::move(args), parent);
}

} // namespace

ExcelRowNavigator::ExcelRowNavigator(std::shared_ptr<EditAllRibbon> list, std::shared_ptr<ExcelRowIndexVM> row, QWidget* parent)
    : QWidget(parent)
    , m_list(std::move(list))
    , m_row(std::move(row))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(px(10), 0, px(10), 0);
    layout->setSpacing(px(4));
    m_previous = stepButton(QStringLiteral("assets/icons/btn_pre@2x.png"), [this] { previous(); }, this);
    m_counter = new QPushButton(this);
    m_counter->setFlat(true);
    m_counter->setMinimumWidth(px(80));
    connect(m_counter, &QPushButton::clicked, this, &ExcelRowNavigator::openChooser);
    m_next = stepButton(QStringLiteral("assets/icons/btn_next@2x.png"), [this] { next(); }, this);
    layout->addWidget(m_previous);
    layout->addWidget(m_counter);
    layout->addWidget(m_next);
    m_listWatch = m_list->watch([this](const EditAllRibbonState&) { refresh(); });
    m_rowWatch = m_row->watch([this](const ExcelRowIndexModel&) { refresh(); });
    refresh();
}

QString ExcelRowNavigator::counterText() const
{
    return QString::number(m_row->state().row) + QStringLiteral(" / ") + QString::number(m_row->rowCount);
}

void ExcelRowNavigator::previous()
{
    goTo(m_row->state().row - 1);
}

void ExcelRowNavigator::next()
{
    goTo(m_row->state().row + 1);
}

void ExcelRowNavigator::goTo(int row)
{
    m_row->updateIndex(std::clamp(row, 1, std::max(1, m_row->rowCount)));
    EditAllRibbonExcel::indexExcelRow(*m_list, m_row->getIndex());
    refresh();
}

void ExcelRowNavigator::openChooser()
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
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
    if (!source)
        return;
    m_row->rowCount = std::max<int>(1, int(source->seletedIndexs.size()));
    m_row->firstRowSelected = source->firstRowSelected;
    m_counter->setText(counterText());
    m_previous->setEnabled(m_row->hasPre());
    m_next->setEnabled(m_row->hasNext());
}
