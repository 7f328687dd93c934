// Label folders a user left in the library without a record, met at start-up: the program
// starts whatever they hold, and what it cannot read is moved aside, not lost, and said once.
#include "app/journeys/journey_app.h"

#include "manager/database/hive_manager.h"
#include "manager/database/orphan_label_folders.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/home/home.h"
#include "pages/home/widget/home_user_widget.h"
#include "pages/setting/setting_dialog.h"
#include "support/test_files.h"
#include "widget/kit_text.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/tile_widget.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kPipe = QStringLiteral("5123456789abcdef0123456789abcdef01234567");
const QString kByHand = QStringLiteral("6123456789abcdef0123456789abcdef01234567");
const QString kReadable = QStringLiteral("7123456789abcdef0123456789abcdef01234567");

// The one toast on screen: it carries `part`, lies inside the window, is as wide as its box at
// least and as its longest word, and shows all its lines.
void expectAloneAndWhole(QWidget& window, const QString& part)
{
    const std::vector<QWidget*> toasts = overlayService()->toastContents();
    ASSERT_EQ(toasts.size(), 1u) << "another toast lies over it";
    QWidget* box = toasts.front();
    auto* label = box->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    const QString text = QString(label->text()).remove(QChar(0x200B));
    EXPECT_TRUE(text.contains(part)) << text.toStdString();
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(window.rect().contains(QRect(box->mapTo(&window, QPoint(0, 0)), box->size())));
    EXPECT_GE(box->width(), qRound(uiRatio(200)));
    const QFontMetricsF metrics(label->font());
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        EXPECT_LE(metrics.horizontalAdvance(word), label->width()) << word.toStdString();
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
}

// Moves the clock on in steps until no toast is on screen or waiting.
void waitForTheToastsToGo(JourneyApp& app)
{
    for (int i = 0; i < 40 && overlayService()->toastCount() > 0; ++i)
        app.advance(500);
    EXPECT_EQ(overlayService()->toastCount(), 0);
}

} // namespace

TEST(LibraryFolderJourney, AFifoOrABadFieldInALabelFolderNeitherHangsNorLosesTheFolder)
{
    QString library;
    JourneyApp::Options options;
    options.beforeStart = [&library](const QString& folder) {
        library = folder;
        // A non-blocking open returns at once: were the file opened as a plain one, this start
        // would wait for a writer for ever.
        QDir().mkpath(folder + QLatin1Char('/') + kPipe);
        ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QLatin1Char('/') + kPipe + QStringLiteral("/template.json")).constData(), 0600), 0);
        QByteArray byHand = templateModelToJson(makeTemplateModel(QStringLiteral("By hand"))).toUtf8();
        byHand.replace("\"height\":", "\"height\":\"tall\",\"was\":");
        writeFile(folder + QLatin1Char('/') + kByHand + QStringLiteral("/template.json"), byHand);
        writeFile(folder + QLatin1Char('/') + kByHand + QStringLiteral("/preview.png"), "hand png");
        writeFile(folder + QLatin1Char('/') + kReadable + QStringLiteral("/template.json"),
                  templateModelToJson(makeTemplateModel(QStringLiteral("Readable"))).toUtf8());
    };
    JourneyApp app(options);
    ASSERT_TRUE(app.started());
    ASSERT_NE(app.home(), nullptr);
    EXPECT_TRUE(app.home()->isVisible());

    const QString recovered = recoveredLabelFolder(library);
    EXPECT_EQ(recovered, app.dataFolder() + QStringLiteral("/Recovered"));
    EXPECT_FALSE(QFileInfo::exists(library + QLatin1Char('/') + kPipe));
    EXPECT_TRUE(QFileInfo::exists(recovered + QLatin1Char('/') + kPipe + QStringLiteral("/template.json")));
    EXPECT_EQ(readFile(recovered + QLatin1Char('/') + kByHand + QStringLiteral("/preview.png")), QByteArray("hand png"));
    EXPECT_TRUE(hiveDB().templates().checkHasTemplateModel(kReadable));

    const QStringList told = app.shownTexts(QDir::toNativeSeparators(recovered));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().startsWith(QStringLiteral("Label folders that could not be read were moved to")))
        << told.front().toStdString();
    app.shot(QStringLiteral("library-folders-recovered"));
}

TEST(LibraryFolderJourney, TheNoticesOfAStartOfflineAreEachShownWholeAndAlone)
{
    QString library;
    JourneyApp::Options options;
    options.beforeStart = [&library](const QString& folder) {
        library = folder;
        QByteArray byHand = templateModelToJson(makeTemplateModel(QStringLiteral("By hand"))).toUtf8();
        byHand.replace("\"height\":", "\"height\":\"tall\",\"was\":");
        writeFile(folder + QLatin1Char('/') + kByHand + QStringLiteral("/template.json"), byHand);
    };
    JourneyApp app(options);
    ASSERT_TRUE(app.started());
    ASSERT_NE(overlayService(), nullptr);

    // The folder moved aside is told first; the start-up's network toast waits for it.
    {
        SCOPED_TRACE("recovered folders");
        expectAloneAndWhole(app.window(), QDir::toNativeSeparators(recoveredLabelFolder(library)));
    }
    app.shot(QStringLiteral("notices-1-recovered"));
    ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L2 Pro")));
    waitForTheToastsToGo(app);

    // The check for a new version, asked for in the settings, still offline.
    HomeUserWidget* user = app.window().findChild<HomeUserWidget*>();
    ASSERT_NE(user, nullptr);
    TopMenuToolBtn* settings = nullptr;
    for (TopMenuToolBtn* button : user->findChildren<TopMenuToolBtn*>()) {
        if (button->tooltipText() == kitText(QStringLiteral("setting_title")))
            settings = button;
    }
    ASSERT_NE(settings, nullptr);
    QTest::mouseClick(settings, Qt::LeftButton, {}, settings->rect().center());
    JourneyApp::settle();
    auto* dialog = app.window().findChild<SettingDialog*>();
    ASSERT_NE(dialog, nullptr);
    TileWidget* checkVersion = dialog->row(5);
    ASSERT_NE(checkVersion, nullptr);
    ASSERT_EQ(checkVersion->objectName(), QStringLiteral("setting_CheckVersion"));
    QTest::mouseClick(checkVersion, Qt::LeftButton, {}, checkVersion->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([] { return !overlayService()->loadingOpen(); }, 10000));

    // The network toast comes first; the notice shows once it has gone, alone.
    const QString failed = kitText(QStringLiteral("versionCheckFailed"));
    const auto noticeOnScreen = [&failed] {
        for (QWidget* toast : overlayService()->toastContents()) {
            const auto* label = toast->findChild<QLabel*>();
            if (label && QString(label->text()).remove(QChar(0x200B)) == failed)
                return true;
        }
        return false;
    };
    for (int i = 0; i < 20 && !noticeOnScreen(); ++i)
        app.advance(500);
    ASSERT_TRUE(noticeOnScreen());
    {
        SCOPED_TRACE("version check failed");
        expectAloneAndWhole(app.window(), failed);
    }
    app.shot(QStringLiteral("notices-2-version-check-failed"));
    waitForTheToastsToGo(app);
}
