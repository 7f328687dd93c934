/*
 * Builds the menu column from the list of rows and keeps the mark on the row that matches the
 * shared menu state. A click on an ordinary row changes just that state; the watch then calls
 * markCurrent(), so a change made elsewhere moves the mark in the same way. The new-template row
 * bypasses the state and runs the callback given to the constructor.
 */
#include "pages/home/widget/left_menu_widget.h"

#include "common/color/app_colors.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/provider/home_menu_switch_view_model.h"
#include "pages/home/widget/home_menu_row.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A centred line between the entries; clicks on it do nothing.
class MenuDivider : public QWidget {
public:
    explicit MenuDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(qRound(uiRatio(30))); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const double w = uiRatio(180);
        // The line starts 14.5 units down and is 1 thick, so its middle is at 15, half of the
        // widget's 30.
        p.fillRect(QRectF((width() - w) / 2, uiRatio(10) + uiRatio(4.5), w, qMax(1.0, uiRatio(1))),
                   QColor::fromRgba(menuEndColor));
    }
};

} // namespace

std::vector<MenuModel> homeMenuRows()
{
    // The entry with neither picture nor type is the divider.
    return {
        {QStringLiteral("assets/icons/home_menu_new_template@2x.png"), HomeMenuType::newTemplate},
        {QStringLiteral("assets/icons/home_menu_last_open@2x.png"), HomeMenuType::lastOpen},
        {QStringLiteral("assets/icons/home_menu_my_template@2x.png"), HomeMenuType::myTemplate},
        {QStringLiteral("assets/icons/home_menu_share@2x.png"), HomeMenuType::shareTemplate},
        {QString(), std::nullopt},
        {QStringLiteral("assets/icons/home_menu_history_print@2x.png"), HomeMenuType::printHistory},
    };
}

LeftMenuWidget::LeftMenuWidget(std::function<void()> onNewTemplate, QWidget* parent)
    : QWidget(parent)
    , m_onNewTemplate(std::move(onNewTemplate))
{
    setFixedWidth(qRound(kHomeLeftTabWidth()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, qRound(uiRatio(30)), 0, 0);
    column->setSpacing(0);
    const int outer = qRound(uiRatio(10));
    for (const MenuModel& model : homeMenuRows()) {
        if (model.isDivider()) {
            column->addWidget(new MenuDivider(this));
            continue;
        }
        auto* row = new HomeMenuRow(model, [this](HomeMenuType type) { tap(type); }, this);
        m_rows.push_back(row);
        // Each row brings 10 units above and below, so two adjoining rows are 20 apart, while a
        // row and the divider are 10 apart.
        column->addSpacing(outer);
        column->addWidget(row, 0, Qt::AlignHCenter);
        column->addSpacing(outer);
    }
    column->addStretch();
    // The rows must exist by now: this marks the one for the state as it already stands, and the
    // watch below covers later changes.
    markCurrent();
    m_menu = homeMenuSwitchViewModelProvider().watch([this](const HomeMenuType&) { markCurrent(); });
}

void LeftMenuWidget::tap(HomeMenuType type)
{
    if (type == HomeMenuType::newTemplate) {
        // Calling an empty std::function would throw, so a missing callback makes the click do
        // nothing.
        if (m_onNewTemplate)
            m_onNewTemplate();
        return;
    }
    homeMenuSwitchViewModelProvider().read()->select(type);
}

void LeftMenuWidget::markCurrent()
{
    const int current = homeMenuTypeId(homeMenuSwitchViewModelProvider().read()->state());
    // Every row is set, which also clears the old mark; if no row has the current type, none is
    // marked.
    for (HomeMenuRow* row : m_rows)
        row->setMarked(homeMenuTypeId(row->type()) == current);
}

void LeftMenuWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The gradient slants from the top left corner to the middle of the bottom edge and is built
    // from the current size at each paint.
    QLinearGradient ground(QPointF(0, 0), QPointF(width() / 2.0, height()));
    ground.setColorAt(0, QColor::fromRgba(menuStartColor));
    ground.setColorAt(1, QColor::fromRgba(menuEndColor));
    p.fillRect(rect(), ground);
}
