#include "pages/template_widget/widget/home_template_widget.h"

#include "app/widget/kit_fixture.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "pages/edit/dialog/save_new_name_dialog.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/home/widget/template_cell.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"
#include "pages/template_widget/widget/template_card_grid.h"
#include "pages/template_widget/widget/template_card_menus.h"
#include "tool/file/file_tool.h"
#include "tool/id/random_sha1.h"
#include "widget/app_button.h"
#include "widget/input/one_line_text_field.h"

#include <QLineEdit>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>

namespace {

using M = TemplateCellMenuType;
using TemplateCardMenus::Tab;

class HomeTemplateWidgetTest : public KitFixture {
protected:
    static void SetUpTestSuite()
    {
        static QTemporaryDir dir;
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
        fileTool().configDirectory();
        ASSERT_TRUE(hiveDB().initDB(dir.filePath(QStringLiteral("db"))).ok());
        NetService::init(QStringLiteral("http://127.0.0.1:1"), {});
        PrinterInfoModel printer;
        printer.deviceName = QStringLiteral("M1");
        selectPrinterViewModelProvider().read()->update(printer, false);
    }
    ~HomeTemplateWidgetTest() override
    {
        page.reset();
        // Replies still under way would outlive this test's clock.
        QTest::qWaitFor([] { return netSerice().requestsAwaitingReply() == 0; }, 10000);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Every time-out still set runs out while its owner and this clock exist.
        clock.advance(60'000);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto workspace = editAllEditorBoardViewModelProvider().read();
        while (!workspace->boards().isEmpty())
            workspace->closeEditoBoard(workspace->boards().front()->templateModel().localUUID);
        clock.advance(1000);
        homeEditorBoardSwitchViewModelProvider().reset();
    }

    // A stored label with its folder, template.json and a coloured preview.
    static TemplateModel store(const QString& name, double w = 50, double h = 30, QColor colour = QColor(0x4A90D9))
    {
        TemplateModel label = makeTemplateModel(name);
        label.device = QStringLiteral("M1");
        label.width = w;
        label.height = h;
        label.localDirectoryName = randomSHA1();
        const QString folder = fileTool().templateDirPath() + QLatin1Char('/') + label.localDirectoryName;
        EXPECT_TRUE(QDir().mkpath(folder));
        QImage preview(int(w * 8), int(h * 8), QImage::Format_ARGB32);
        preview.fill(Qt::white);
        QPainter paint(&preview);
        paint.setPen(QPen(colour, 6));
        paint.drawRect(preview.rect().adjusted(8, 8, -8, -8));
        paint.setFont(QFont(QStringLiteral("Sans"), 36, QFont::Bold));
        paint.drawText(preview.rect(), Qt::AlignCenter, name);
        paint.end();
        preview.save(folder + QStringLiteral("/preview.png"));
        QFile json(folder + QStringLiteral("/template.json"));
        EXPECT_TRUE(json.open(QIODevice::WriteOnly));
        json.write(templateModelToJson(label).toUtf8());
        EXPECT_TRUE(hiveDB().templates().addTemplateModel(label));
        return label;
    }

    HomeTemplateWidget* showPage()
    {
        templateLocalDataViewModelProvider().read()->reloadData();
        page = std::make_unique<HomeTemplateWidget>(appTemplateLibraryContext(), window.get());
        page->setGeometry(0, 0, 1200, 760);
        page->show();
        return page.get();
    }

    // Presses the OK button of the newest dialog.
    void pressOk()
    {
        ASSERT_FALSE(service->dialogTags().isEmpty());
        QWidget* dialog = service->dialogContent(service->dialogTags().last());
        for (AppButton* button : dialog->findChildren<AppButton*>()) {
            if (button->args().title == QStringLiteral("button_ok")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        FAIL() << "no OK button";
    }

    std::unique_ptr<HomeTemplateWidget> page;
};

TEST_F(HomeTemplateWidgetTest, MenusOfTheThreeTabs)
{
    EXPECT_EQ(TemplateCardMenus::menuOf(Tab::local, false),
              (QList<M>{M::edit, M::print, M::share, M::upload, M::uploadMulti, M::rename, M::copy, M::delete_}));
    const QList<M> designer = TemplateCardMenus::menuOf(Tab::local, true);
    ASSERT_EQ(designer.size(), 9);
    EXPECT_EQ(designer[5], M::makeSystem);
    EXPECT_EQ(TemplateCellMenuTypeEx::textKey(M::makeSystem), QStringLiteral("生成系统模板"));
    EXPECT_EQ(TemplateCardMenus::menuOf(Tab::cloud, true), (QList<M>{M::downAsLocal, M::edit, M::share, M::rename, M::delete_}));
    EXPECT_EQ(TemplateCardMenus::menuOf(Tab::system, false), (QList<M>{M::downAsLocal, M::edit, M::share}));
}

TEST_F(HomeTemplateWidgetTest, DeletingALocalLabelAsksFirst)
{
    const TemplateModel label = store(QStringLiteral("Doomed"));
    const QString folder = fileTool().templateDirPath() + QLatin1Char('/') + label.localDirectoryName;
    TemplateCardMenus::run(Tab::local, M::delete_, label, appTemplateLibraryContext());
    ASSERT_EQ(service->dialogTags(), QStringList{QStringLiteral("templateDeleteConfirm")});
    EXPECT_TRUE(hiveDB().templates().checkHasTemplateModel(label.localDirectoryName));
    pressOk();
    EXPECT_FALSE(hiveDB().templates().checkHasTemplateModel(label.localDirectoryName));
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(HomeTemplateWidgetTest, EditOpensTheEditorPrintOpensThePanelCopyMakesANewLabel)
{
    const TemplateModel label = store(QStringLiteral("Label A"));
    const TemplateLibraryContext context = appTemplateLibraryContext();
    const qsizetype before = hiveDB().templates().getAllTemplateModel().size();

    TemplateCardMenus::run(Tab::local, M::edit, label, context);
    ASSERT_TRUE(QTest::qWaitFor([] { return editAllEditorBoardViewModelProvider().read()->boards().size() == 1; }, 10000));

    TemplateCardMenus::run(Tab::local, M::print, label, context);
    ASSERT_TRUE(QTest::qWaitFor([this] { return service->dialogTags().contains(QStringLiteral("printTemplate")); }, 10000));
    EXPECT_FALSE(service->loadingOpen());
    service->dismiss(QStringLiteral("printTemplate"));

    TemplateCardMenus::run(Tab::local, M::copy, label, context);
    auto* dialog = qobject_cast<SaveNewNameDialog*>(service->dialogContent(QString::fromLatin1(TemplateCardMenus::kNameDialogTag)));
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([before] { return hiveDB().templates().getAllTemplateModel().size() == before + 1; }, 10000));
}

TEST_F(HomeTemplateWidgetTest, RenameChangesTheStoreAndTheFolder)
{
    const TemplateModel label = store(QStringLiteral("Old name"));
    TemplateCardMenus::run(Tab::local, M::rename, label, appTemplateLibraryContext());
    auto* dialog = qobject_cast<SaveNewNameDialog*>(service->dialogContent(QString::fromLatin1(TemplateCardMenus::kNameDialogTag)));
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->nameField()->findChild<QLineEdit*>(), QStringLiteral(" 2"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(hiveDB().templates().getTemplateModel(label.localDirectoryName)->name, QStringLiteral("Old name 2"));
    QFile json(fileTool().templateDirPath() + QLatin1Char('/') + label.localDirectoryName + QStringLiteral("/template.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_EQ(templateModelFromJson(QString::fromUtf8(json.readAll()))->name, QStringLiteral("Old name 2"));
}

// Opening the page over 10,000 stored labels: the aim is the first screen under 200 ms.
TEST_F(HomeTemplateWidgetTest, FirstScreenOfTenThousandLabels)
{
    for (int i = 0; i < 10'000; ++i) {
        TemplateModel label = makeTemplateModel(QStringLiteral("Label %1").arg(i));
        label.device = QStringLiteral("M1");
        label.localDirectoryName = QStringLiteral("bench%1").arg(i, 5, 10, QLatin1Char('0'));
        ASSERT_TRUE(hiveDB().templates().addTemplateModel(label));
    }
    QElapsedTimer timer;
    timer.start();
    showPage();
    QImage screen = page->grab().toImage();  // the first screen, painted
    const qint64 ms = timer.elapsed();
    std::cout << "[ bench ] library page over 10,000 labels: first screen in " << ms << " ms, "
              << page->grid(0)->cards().size() << " cards made\n";
    EXPECT_GE(page->grid(0)->model()->rowCount(), 10'000);
    EXPECT_LT(page->grid(0)->cards().size(), 100);
    EXPECT_FALSE(screen.isNull());
}

// With QV_SCREENSHOT set to a file name, saves the page with a few dozen labels.
TEST_F(HomeTemplateWidgetTest, Screenshot)
{
    const QColor colours[] = {QColor(0x4A90D9), QColor(0xE94E3C), QColor(0x2EAD6B), QColor(0xF5A623)};
    for (int i = 0; i < 36; ++i)
        store(QStringLiteral("Label %1").arg(i + 1), i % 3 == 0 ? 40 : 50, i % 2 == 0 ? 30 : 25, colours[i % 4]);
    showPage();
    page->resize(1330, 840);
    QTest::qWait(50);
    EXPECT_GT(page->grid(0)->cards().size(), 4);
    const auto previewsShown = [this] {
        for (QWidget* card : page->grid(0)->cards()) {
            if (static_cast<TemplateCell*>(card)->previewLoad() == TemplateCell::Load::waiting)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(previewsShown, 10000));
    const QByteArray path = qgetenv("QV_SCREENSHOT");
    if (!path.isEmpty())
        EXPECT_TRUE(page->grab().save(QString::fromLocal8Bit(path)));
}

} // namespace
