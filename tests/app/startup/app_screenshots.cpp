// Not run by CTest: pictures of the home page, the editor with a label of every element kind,
// the print panel and the sign-in dialog, drawn with the pictures under app/assets, saved as
// <folder>/<brand>-<page>.png. Usage: app_screenshots <folder>
#include "app/l10n/memory_key_value_store.h"
#include "common/log/llog.h"
#include "env/env.h"
#include "l10n/app_lang.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "pages/auth/widget/login_dialog.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "startup/root_view.h"
#include "support/fake_clock.h"
#include "tool/file/file_tool.h"
#include "widget/kit_icons.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <cstdio>

namespace {

void settle(FakeClock& clock, int ms)
{
    for (int i = 0; i < 10; ++i) {
        clock.advance(ms / 10);
        // Codes and pictures are drawn on worker threads; their results come back as events.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A raster picture for the image and clip-art elements, drawn from one of the program's own.
QString picture(const QTemporaryDir& dir, const QString& svg, const QString& name)
{
    QSvgRenderer renderer(QStringLiteral(QV_APP_DIR "/") + svg);
    QImage image(QSize(360, 300), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    renderer.render(&p);
    p.end();
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// Places an element made by the program's own maker and wraps it for the element list.
template <typename Model>
EditRibbonBaseModel placed(Model m, double x, double y, double width, double height, QString (*toJson)(const Model&),
                           RibbonType type)
{
    m.x = x;
    m.y = y;
    m.width = width;
    m.height = height;
    return ribbonTransformTool().makeBaseModel(toJson(m), int(type));
}

TemplateModel everyKind(const QTemporaryDir& dir)
{
    const QString photo = picture(dir, QStringLiteral("assets/images/login_image.svg"), QStringLiteral("photo.png"));
    const QString art = picture(dir, QStringLiteral("assets/images/null_box.svg"), QStringLiteral("art.png"));
    TemplateModel label = makeTemplateModel(QStringLiteral("Every kind"));
    label.width = 80;
    label.height = 60;
    label.rotation = 0;

    TextRibbonModel text = makeTextModel();
    text.content = QStringLiteral("Fresh basil");
    text.fontSize = 4.5;
    text.isBold = true;
    BarcodeRibbonModel barcode = makeBarcodeModel();
    barcode.content = QStringLiteral("4006381333931");
    barcode.encondingType = int(BarcodeEncodingType::ean13);
    QrRibbonModel qr = makeQrModel();
    qr.content = QStringLiteral("https://example.com/basil");
    ImageRibbonModel image = makeImageModel();
    image.imageSrc = photo;
    TimeRibbonModel date = makeTimeModel();
    date.fontSize = 2.6;
    date.timestamp = 1796774400;
    SerialRibbonModel serial = makeSerialModel();
    serial.fontSize = 2.6;
    serial.prefix = QStringLiteral("No. ");
    serial.startValue = QStringLiteral("0042");
    ShapeRibbonModel shape = makeShapeModel();
    shape.shape = 2;

    const auto& tool = ribbonTransformTool();
    label.ribbonData = tool.getRibbonBaseModelToJson({
        placed(text, 3, 2, 44, 6, textRibbonModelToJson, RibbonType::text),
        placed(barcode, 3, 10, 34, 12, barcodeRibbonModelToJson, RibbonType::barcode),
        placed(qr, 62, 2, 15, 15, qrRibbonModelToJson, RibbonType::qrcode),
        placed(image, 40, 10, 19, 16, imageRibbonModelToJson, RibbonType::image),
        placed(makeResourceModel(art), 62, 20, 15, 12, resourceRibbonModelToJson, RibbonType::resource),
        placed(date, 3, 24, 30, 4.4, timeRibbonModelToJson, RibbonType::time),
        placed(serial, 3, 29, 30, 4.4, serialRibbonModelToJson, RibbonType::serial),
        placed(makeLineModel(), 3, 35, 56, 1.25, lineRibbonModelToJson, RibbonType::line),
        placed(shape, 62, 34, 15, 12, shapeRibbonModelToJson, RibbonType::shape),
        placed(makeTabelModel(), 3, 38, 56, 18, tableRibbonModelToJson, RibbonType::table),
    });
    return label;
}

} // namespace

int main(int argc, char** argv)
{
    // The saved label and every other file of the run stay in a folder of its own.
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toLocal8Bit());
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: app_screenshots <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString brand = kIsQuorventa ? QStringLiteral("quorventa") : QStringLiteral("druma");
    kit::setAssetRoot(QStringLiteral(QV_APP_DIR));
    RibbonViewModels::registerAll();
    fileTool().configDirectory();
    if (!hiveDB().initDB(fileTool().appDataSaveDirectoryPath()).ok())
        return 1;
    // Nothing listens there: every service request fails at once.
    NetService::init(QStringLiteral("http://127.0.0.1:9"), {});
    installAppLangServices({std::make_shared<MemoryKeyValueStore>(), {}, [] { return QStringLiteral("en"); }});
    FakeClock clock;
    // The picture must show every element; a refused one is named on the console.
    llog().logger().setPassEvents(true);

    QWidget window;
    window.resize(1440, 860);
    auto* app = new MyApp(&window);
    app->setGeometry(window.rect());
    window.show();
    QApplication::setActiveWindow(&window);
    settle(clock, 600);
    // The first-run printer chooser comes up over the home page; it is closed unanswered.
    if (!overlayService()->dialogTags().isEmpty())
        overlayService()->dismiss();
    settle(clock, 400);
    const auto shoot = [&](const char* page) {
        settle(clock, 600);
        const QString path = out.filePath(brand + QLatin1Char('-') + QLatin1String(page) + QStringLiteral(".png"));
        if (!window.grab().save(path))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    };

    auto workspace = editAllEditorBoardViewModelProvider().read();
    const TemplateModel label = everyKind(dir);
    workspace->addEditorModel(label);
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    workspace->tapShowEditor(label.localUUID);
    settle(clock, 1000);
    auto* layer = window.findChild<EditorConsumerWidget*>();
    if (layer && layer->currentBoard()) {
        const auto model = workspace->boards().back();
        auto list = model->allRibbonProvider;
        list->updateTapRibbonUI({list->getLastState().at(0)});
    }
    shoot("editor");

    if (auto* bar = window.findChild<EditorTopToolBar*>()) {
        QTest::mouseClick(bar->button(EditorTopToolBar::Button::Print), Qt::LeftButton);
        settle(clock, 1500);
        shoot("print-panel");
        overlayService()->dismiss();
        settle(clock, 600);
    }

    loginDialog();
    shoot("sign-in");
    overlayService()->dismiss();
    settle(clock, 600);

    // Saved as a user saves it, the label is in the library the home page shows.
    if (auto* bar = window.findChild<EditorTopToolBar*>()) {
        QTest::mouseClick(bar->button(EditorTopToolBar::Button::Save), Qt::LeftButton);
        settle(clock, 1500);
    }
    homeEditorBoardSwitchViewModelProvider().read()->showHome(true);
    // Past the "saved" toast.
    settle(clock, 4000);
    shoot("home");
    for (const QString& name : kit::missingAssets())
        std::fprintf(stderr, "no picture for %s\n", qPrintable(name));
    return 0;
}
