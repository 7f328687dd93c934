// Not run by CTest: pictures of the home page, the editor with a label of every element kind,
// the print panel and the sign-in dialog, drawn with the pictures under app/assets, saved as
// <folder>/<brand>-<page>.png. Usage: app_screenshots <folder>
#include "app/l10n/memory_key_value_store.h"
#include "env/env.h"
#include "l10n/app_lang.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "pages/auth/widget/login_dialog.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "startup/root_view.h"
#include "support/fake_clock.h"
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

#include <cstdio>

namespace {

void settle(FakeClock& clock, int ms)
{
    for (int i = 0; i < 10; ++i) {
        clock.advance(ms / 10);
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

QString element(const char* json, const QString& src = {})
{
    QString text = QString::fromUtf8(json);
    text.replace(QStringLiteral("%SRC%"), src);
    return text;
}

TemplateModel everyKind(const QTemporaryDir& dir)
{
    const QString photo = picture(dir, QStringLiteral("assets/images/login_image.svg"), QStringLiteral("photo.png"));
    const QString art = picture(dir, QStringLiteral("assets/images/null_box.svg"), QStringLiteral("art.png"));
    TemplateModel label = makeTemplateModel(QStringLiteral("Every kind"));
    label.width = 80;
    label.height = 50;
    label.rotation = 0;
    const auto& tool = ribbonTransformTool();
    label.ribbonData = tool.getRibbonBaseModelToJson({
        tool.makeBaseModel(element(R"({"x":3,"y":2,"width":44,"height":6,"fontSize":4.5,"isBold":true,"content":"Fresh basil"})"), 1),
        tool.makeBaseModel(element(R"({"x":3,"y":10,"width":34,"height":12,"content":"4006381333931","encondingType":6,"style":2,"fontSize":2.4})"), 2),
        tool.makeBaseModel(element(R"({"x":62,"y":2,"width":15,"height":15,"content":"https://example.com/basil","encodingType":1})"), 3),
        tool.makeBaseModel(element(R"({"x":40,"y":10,"width":19,"height":16,"imageSrc":"%SRC%","brightness":50,"contrast":50,"imageMode":0})", photo), 7),
        tool.makeBaseModel(element(R"({"x":62,"y":20,"width":15,"height":12,"imageSrc":"%SRC%"})", art), 6),
        tool.makeBaseModel(element(R"({"x":1,"y":1,"width":78,"height":48,"imageSrc":"http://127.0.0.1:9/frame.png"})"), 4),
        tool.makeBaseModel(element(R"({"x":3,"y":24,"width":30,"height":4.4,"fontSize":2.6,"dateFormat":1,"dateFormatType":1,"timestamp":1796774400})"), 5),
        tool.makeBaseModel(element(R"({"x":3,"y":29,"width":30,"height":4.4,"fontSize":2.6,"prefix":"No. ","startValue":"0042","incrementValue":1})"), 11),
        tool.makeBaseModel(element(R"({"x":3,"y":35,"width":56,"height":1.25,"lineThickness":0.4,"shape":6})"), 10),
        tool.makeBaseModel(element(R"({"x":62,"y":34,"width":15,"height":12,"shape":2,"lineThickness":0.4})"), 9),
        tool.makeBaseModel(element(R"({"x":3,"y":38,"width":56,"height":9,"boardW":0.3})"), 8),
    });
    return label;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: app_screenshots <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString brand = kIsQuorventa ? QStringLiteral("quorventa") : QStringLiteral("druma");
    kit::setAssetRoot(QStringLiteral(QV_APP_DIR));
    QTemporaryDir dir;
    if (!hiveDB().initDB(dir.filePath(QStringLiteral("data"))).ok())
        return 1;
    // Nothing listens there: every service request fails at once.
    NetService::init(QStringLiteral("http://127.0.0.1:9"), {});
    installAppLangServices({std::make_shared<MemoryKeyValueStore>(), {}, [] { return QStringLiteral("en"); }});
    FakeClock clock;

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
    shoot("home");

    auto workspace = editAllEditorBoardViewModelProvider().read();
    workspace->addEditorModel(everyKind(dir));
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
    for (const QString& name : kit::missingAssets())
        std::fprintf(stderr, "no picture for %s\n", qPrintable(name));
    return 0;
}
