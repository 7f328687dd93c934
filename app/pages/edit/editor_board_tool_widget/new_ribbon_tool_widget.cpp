#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"

#include "common/clock/clock.h"
#include "common/color/app_colors.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/board_excel_menu.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "widget/drop_down_list.h"
#include "widget/kit_text.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct ButtonSpec {
    const char* icon;
    const char* tooltip;
};

const ButtonSpec kButtons[NewRibbonToolWidget::count] = {
    {"new_text", "eidtor_ribbonText"},         {"new_barcode", "eidtor_ribbonBarcode"},
    {"new_qrcode", "eidtor_ribbonQRCode"},     {"new_picture", "eidtor_ribbonImage"},
    {"new_material", "eidtor_ribbonMaterial"}, {"new_frame", "eidtor_ribbonFrame"},
    {"new_date", "eidtor_ribbonTime"},         {"new_sequence", "eidtor_ribbonSerial"},
    {"new_line", "eidtor_ribbonLine"},         {"new_shape", "eidtor_ribbonShape"},
    {"new_excel", "eidtor_ribbonExcel"},       {"new_table", "eidtor_ribbonTable"},
};

// The gap above the first button and between any two, in logical pixels.
constexpr int kGap = 5;

// Adds the element and moves it, as little as it takes, inside the area the label's printer
// prints (as far as it fits): a default place at the label's edge would lose its edge to the
// printer's margin. A label whose printer names no area keeps the default place.
void addInsidePrintable(EditAllRibbon& list, const EditRibbonBaseModel& wrapper)
{
    list.addNewRibbon({wrapper});
    const QRectF area = list.getEffectivePrintingRect();
    const EditRibbonViews views = list.state().views;
    if (area.isEmpty() || views.isEmpty())
        return;
    const QRectF printable = area.translated(list.getLabelBgRect().topLeft());
    RibbonLocaltionViewModel* frame = views.back()->localtionViewModel();
    const EditRibbonLocationModel at = frame->getLastState();
    const auto inside = [](double from, double length, double low, double high) {
        return std::max(low, std::min(from, high - length));
    };
    const double x = inside(at.x, at.width, printable.left(), printable.right());
    const double y = inside(at.y, at.height, printable.top(), printable.bottom());
    if (x != at.x)
        frame->updateLeft(x);
    if (y != at.y)
        frame->updateTop(y);
}

} // namespace

NewRibbonToolWidget::NewRibbonToolWidget(EditorBoard& board, EditorBoardToolServices services, QWidget* parent)
    : QWidget(parent)
    , m_board(board)
    , m_services(std::move(services))
    , m_document(board.model()->getLastState())
{
    setFixedWidth(int(std::round(kNewRibbonToolWidth())));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kGap, 0, 0);
    column->setSpacing(kGap);
    const double side = uiRatio(50);
    for (int i = 0; i < count; ++i) {
        const auto which = Button(i);
        m_buttons[i] = new ImageBtnWidget(side, side, QStringLiteral("assets/icons/%1@2x.png").arg(QLatin1String(kButtons[i].icon)),
                                          QLatin1String(kButtons[i].tooltip), [this, which] { press(which); }, this);
        column->addWidget(m_buttons[i], 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    m_buttons[excel]->installEventFilter(this);
}

void NewRibbonToolWidget::add(const EditRibbonBaseModel& wrapper)
{
    addInsidePrintable(*m_board.model()->allRibbonProvider, wrapper);
}

QSizeF NewRibbonToolWidget::frameSize(double labelWidthMM, const QSizeF& pixels)
{
    const double width = labelWidthMM / 2;
    // A picture of unknown size keeps the frame's own default aspect.
    const FrameRibbonModel fallback = makeFrameModel(QString());
    const double aspect = pixels.width() > 0 && pixels.height() > 0 ? pixels.width() / pixels.height()
                                                                    : fallback.width / fallback.height;
    return QSizeF(width, width / aspect);
}

void NewRibbonToolWidget::press(Button which)
{
    const RibbonTransformTool& tool = ribbonTransformTool();
    switch (which) {
    case text:
        add(makeBaseTextModel(kitText(QStringLiteral("Double_click_to_edit"))));
        break;
    case barcode:
        add(makeBaseBarcodeModel());
        break;
    case qrcode:
        add(makeBaseQrModel());
        break;
    case image:
        if (m_services.imageMaterialDialog) {
            EditorBoard* board = &m_board;
            m_services.imageMaterialDialog(m_document.localUUID, [board](const QString& path, const QSizeF& pixels) {
                board->newImage(path, pixels, !path.startsWith(QLatin1String("http")));
            });
        }
        break;
    case resource:
        if (m_services.resourceDialog) {
            auto list = m_board.model()->allRibbonProvider;
            m_services.resourceDialog(m_document.device, [list](const QString& address) {
                addInsidePrintable(*list, ribbonTransformTool().getRibbonBaseModel(makeResourceModel(address)));
            });
        }
        break;
    case frame:
        if (m_services.frameDialog) {
            auto list = m_board.model()->allRibbonProvider;
            const double labelWidth = m_document.width;
            m_services.frameDialog(m_document.device, [list, labelWidth](const QString& address, const QSizeF& pixels) {
                FrameRibbonModel model = makeFrameModel(address);
                const QSizeF size = frameSize(labelWidth, pixels);
                model.width = size.width();
                model.height = size.height();
                addInsidePrintable(*list, ribbonTransformTool().makeBaseModel(frameRibbonModelToJson(model), int(RibbonType::frame)));
            });
        }
        break;
    case time: {
        TimeRibbonModel model = makeTimeModel();
        // The moment of the press, in whole seconds.
        const qint64 ms = appClock().nowMs();
        model.timestamp = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
        add(tool.getRibbonBaseModel(model));
        break;
    }
    case serial:
        add(tool.getRibbonBaseModel(makeSerialModel()));
        break;
    case line:
        add(tool.getRibbonBaseModel(makeLineModel()));
        break;
    case shape:
        add(tool.getRibbonBaseModel(makeShapeModel()));
        break;
    case excel:
        if (m_services.showImportExcelDialog)
            m_services.showImportExcelDialog();
        break;
    case table:
        add(tool.getRibbonBaseModel(makeTabelModel()));
        break;
    case count:
        break;
    }
}

bool NewRibbonToolWidget::excelMenuOffered() const
{
    return m_board.model()->allRibbonProvider->hasExcel();
}

void NewRibbonToolWidget::chooseExcelEntry(int index)
{
    const auto entries = BoardExcelMenu::entries();
    if (index >= 0 && index < entries.size())
        BoardExcelMenu::choose(entries[index].first, *m_board.model(), m_services);
}

void NewRibbonToolWidget::openExcelMenu()
{
    // The pointer enters the button again while its list is open (the list lets the button through).
    if (m_excelMenu)
        return;
    DropDownListArgs args;
    args.listWidth = uiRatio(200);
    // The list rests beside the button while the pointer is on it: a press there still imports.
    args.targetTakesPress = true;
    std::vector<ArrowListModel> items;
    for (const auto& entry : BoardExcelMenu::entries())
        items.push_back({1, entry.second, std::nullopt});
    // Beside the button and up from it rather than down: the button sits low in the bar, and the
    // list then stays clear of the status bar while the icon stays visible.
    m_excelMenu = dropDownlistDialog({.alignment = Qt::AlignRight | Qt::AlignTop}, m_buttons[excel], items,
                       [this](int index, const QString&) { chooseExcelEntry(index); }, args);
}

bool NewRibbonToolWidget::eventFilter(QObject* watched, QEvent* event)
{
    // With a data source the menu drops down while the pointer rests on the button; the press
    // still imports.
    if (watched == m_buttons[excel] && event->type() == QEvent::Enter && excelMenuOffered())
        openExcelMenu();
    return QWidget::eventFilter(watched, event);
}
