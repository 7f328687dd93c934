#include "pages/template_widget/dialog/system_label_dialog.h"

#include "common/log/llog.h"
#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/template_widget/dialog/show_new_custom_label_dialog.h"
#include "tool/timer/double_tap.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

constexpr int kMaxOpenLabels = 5;

} // namespace

SystemLabel::SystemLabel(QWidget* parent)
    : QWidget(parent)
    , m_printName(selectPrinterViewModelProvider().read()->getState().deviceName)
{
    // The whole body below the title bar.
    setMinimumSize(int(uiRatio(1000)), int(uiRatio(600)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* device = new QWidget(this);
    device->setFixedHeight(int(uiRatio(80)));
    auto* deviceRow = new QHBoxLayout(device);
    deviceRow->setContentsMargins(int(uiRatio(30)), 0, int(uiRatio(30)), 0);
    auto* caption = new QLabel(keyLookup(QStringLiteral("editor_templateDevice")) + QStringLiteral(":"), device);
    caption->setFixedWidth(int(uiRatio(120)));
    deviceRow->addWidget(caption);
    deviceRow->addWidget(new QLabel(m_printName, device), 1);
    column->addWidget(device);

    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette grey = divider->palette();
    grey.setColor(QPalette::Window, QColor(0xFFEBEBEB));
    divider->setPalette(grey);
    column->addWidget(divider);

    auto* grid = new QWidget(this);
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(int(uiRatio(30)), int(uiRatio(20)), int(uiRatio(30)), int(uiRatio(20)));
    cells->setSpacing(int(uiRatio(20)));
    m_custom = new QWidget(grid);
    m_custom->setObjectName(QStringLiteral("customCard"));
    m_custom->setFixedSize(int(uiRatio(200)), int(uiRatio(200)));
    m_custom->setCursor(Qt::PointingHandCursor);
    m_custom->setAttribute(Qt::WA_StyledBackground);
    m_custom->setStyleSheet(QStringLiteral("#customCard { background: white; border: 1px solid #E0E0E0; border-radius: %1px; }")
                                .arg(int(uiRatio(8))));
    auto* card = new QVBoxLayout(m_custom);
    auto* plus = new QLabel(QStringLiteral("+"), m_custom);
    QFont big = plus->font();
    big.setPixelSize(int(uiRatio(64)));
    plus->setFont(big);
    plus->setAlignment(Qt::AlignCenter);
    plus->setStyleSheet(QStringLiteral("color: #9E9E9E; border: none;"));
    auto* title = new QLabel(keyLookup(QStringLiteral("custom_template")), m_custom);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: #9E9E9E; border: none;"));
    card->addStretch();
    card->addWidget(plus);
    card->addWidget(title);
    card->addStretch();
    m_custom->installEventFilter(this);
    cells->addWidget(m_custom, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    cells->setColumnStretch(3, 1);
    cells->setRowStretch(1, 1);
    column->addWidget(grid, 1);

    // Taps within 180 ms count as one: a double click opens the custom dialog once.
    m_customTap = std::make_unique<DoubleTap>(nullptr, nullptr, 180, [this] { openCustom(); });
}

SystemLabel::~SystemLabel() = default;

bool SystemLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_custom && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_customTap->onTapUp();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SystemLabel::openCustom()
{
    showNewCustomLabelDialog(
        m_printName,
        [] { dismissDialog(QString::fromLatin1(kNewSystemLabelDialogTag)); },
        [](const TemplateModel& created) {
            TemplateModel recent = created;
            recent.localUUID.clear();
            recent.name = keyLookup(QStringLiteral("NewTemplate"));
            if (!hiveDB().lastOpenLabels().addLastOpenLabelModel(recent))
                llog().w(QStringLiteral("new label not stored among the recent papers"));
        });
}

void showNewSystemLabelDialog()
{
    if (editAllEditorBoardViewModelProvider().read()->boards().size() >= kMaxOpenLabels) {
        showToastLocalize(QStringLiteral("maxOpen5Template"));
        return;
    }
    OverlayService* overlay = overlayService();
    if (!overlay || overlay->dialogTags().contains(QLatin1String(kNewSystemLabelDialogTag)))
        return;
    PublicDialogArgs frame;
    frame.width = uiRatio(1000);
    frame.height = uiRatio(650);
    frame.dialogBgColor = Qt::white;
    DialogOptions options;
    options.tag = QLatin1String(kNewSystemLabelDialogTag);
    overlay->showDialog(publicDialogWidget(new SystemLabel, QStringLiteral("NewTemplate"), frame), options);
}
