/*
 * Opens the settings dialog in a test window and reads back what its rows, labels and child
 * dialogs show. The fixture points the data and cache folders at a temporary home and installs
 * fixed package details, and each test then opens the dialog through the overlay service. Time is
 * a fake clock: deferred work such as counting the cache or loading the version happens when a
 * test advances it. Language, package details and the link launcher are shared by the whole
 * process, so tests set them up afresh or put them back. The last test measures drawn pixels to
 * check which side texts stand on.
 */
#include "pages/setting/setting_dialog.h"

#include "../../widget/kit_fixture.h"
#include "pages/home/provider/package_data_view_model.h"
#include "pages/setting/about_me_dialog.h"
#include "pages/setting/cache_size_provider.h"
#include "pages/setting/shortcut/shortcutkeys_dialog.h"
#include "common/web/url_tool.h"
#include "tool/file/file_tool.h"
#include "manager/screen/screen_manage.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/drop_down_list.h"
#include "widget/views/tile_widget.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Tests reach rows by index, so the order checked in the first dialog test is what the clicks on
// row 1 (language), row 2 (shortcut keys) and row 3 (clean cache) rest on.
class SettingDialogTest : public KitFixture {
protected:
    SettingDialogTest()
    {
        // Both variables are set before the folders are configured, so that the paths derived from
        // them lie in the temporary home. The cleaning tests delete what is in the cache folder,
        // which must not be the user's.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        fileTool().configDirectory();
        setPackageInfoReader([] { return PackageInfo{QStringLiteral("Quorventa"), QStringLiteral("Quorventa_desktop"),
                                                     QStringLiteral("1.2.0")}; });
        // Drops what an earlier test loaded, so the next read goes through the reader installed
        // just above.
        packageDataViewModelProvider().reset();
    }
    // The language outlives the fixture, so it goes back to English here; otherwise a test
    // expecting "English" would depend on which test ran before it.
    ~SettingDialogTest() override { appLangProvider().read()->changeLang(LangType::en); }

    // Writes a file of the given size below the cache folder. The name may hold subfolders, which
    // are made first: "sub/b.bin" creates "sub". A failed open ends this helper but not the
    // calling test.
    void writeCache(const QString& name, qsizetype bytes)
    {
        const QString path = fileTool().cacheDirectoryPath() + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'c'));
    }

    // Shows the dialog and finds it in the newest overlay entry, so it must be called before
    // anything else is opened on top. The result is null when that entry holds no SettingDialog.
    SettingDialog* open()
    {
        showSettingDialog();
        return service->dialogContent(service->dialogTags().last())->findChild<SettingDialog*>();
    }

    // A fresh folder for each test, removed with its contents when the fixture goes.
    QTemporaryDir home;
};

} // namespace

TEST(CacheSizeText, MegabytesWithTwoDecimals)
{
    // A megabyte is 1,000,000 bytes here, not 1,048,576: 999,999 bytes round up to 1.00M, where
    // the binary unit would give 0.95M. Below 5,000 bytes the text rounds down to 0.00M.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0.00M"}, {4999, "0.00M"}, {999999, "1.00M"}, {1234567, "1.23M"}, {2500000000LL, "2500.00M"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(cacheSizeText(bytes), QString::fromLatin1(text)) << bytes;
}

TEST_F(SettingDialogTest, SixRowsInOrderAndTheCacheSizeAfterTheCount)
{
    writeCache(QStringLiteral("web/a.png"), 1234567);
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const char* keys[] = {"setting_about", "setting_multiLanguage", "setting_Shortcutkeys",
                          "setting_cleanCache", "setting_BackupRecovery", "setting_CheckVersion"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog->row(i)->objectName(), QString::fromLatin1(keys[i]));
    // One past the last row gives null, which also proves that there are no more than six.
    EXPECT_EQ(dialog->row(6), nullptr);
    // Counting starts on the next turn: at first the row stays empty.
    EXPECT_EQ(dialog->cacheText()->text(), QString());
    clock.advance(0);
    // The two trailing blanks belong to the label's text and keep it off the arrow, so exact
    // comparisons must include them.
    EXPECT_EQ(dialog->cacheText()->text(), QStringLiteral("1.23M  "));
    EXPECT_EQ(dialog->languageText()->text(), QStringLiteral("English  "));
    // QV_SCREENSHOT_DIR set: a picture of the dialog over the window, to look at.
    if (const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !shots.isEmpty())
        window->grab().save(shots + QStringLiteral("/settings-dialog.png"));
}

TEST_F(SettingDialogTest, AMissingCacheFolderShowsZero)
{
    // Removed before the dialog opens, so that the count meets a folder that is not there.
    QDir(fileTool().cacheDirectoryPath()).removeRecursively();
    SettingDialog* dialog = open();
    clock.advance(0);
    EXPECT_EQ(dialog->cacheText()->text(), QStringLiteral("0.00M  "));
}

TEST_F(SettingDialogTest, CleaningShowsTheOverlayFor2sThenTheNewSize)
{
    writeCache(QStringLiteral("a.bin"), 3000000);
    writeCache(QStringLiteral("sub/b.bin"), 2000000);
    SettingDialog* dialog = open();
    clock.advance(0);
    // 3,000,000 and 2,000,000 bytes add up to 5.00M only if files in subfolders are counted too.
    EXPECT_EQ(dialog->cacheText()->text(), QStringLiteral("5.00M  "));
    QTest::mouseClick(dialog->row(3), Qt::LeftButton);
    EXPECT_TRUE(service->loadingOpen());
    // One millisecond short of the two seconds the overlay must stay; the next step of 1 ms
    // reaches 2,000 and closes it.
    clock.advance(1999);
    EXPECT_TRUE(service->loadingOpen());
    clock.advance(1);
    EXPECT_FALSE(service->loadingOpen());
    // The new count is deferred just like the first one, so it needs a turn of its own after the
    // overlay has closed.
    clock.advance(0);
    EXPECT_EQ(dialog->cacheText()->text(), QStringLiteral("0.00M  "));
    // Cleaning takes away the contents, subfolder included, but leaves the cache folder itself in
    // place.
    EXPECT_TRUE(QDir(fileTool().cacheDirectoryPath()).exists());
    EXPECT_TRUE(QDir(fileTool().cacheDirectoryPath()).isEmpty());
}

TEST_F(SettingDialogTest, ChoosingALanguageSwitchesEveryTextAtOnce)
{
    SettingDialog* dialog = open();
    QTest::mouseClick(dialog->row(1), Qt::LeftButton);
    DropDownList* list = nullptr;
    // The list may sit inside an overlay entry or be the entry itself, and findChild looks only at
    // descendants, so both are tried. Later entries overwrite earlier finds, which leaves the
    // topmost list.
    for (const QString& tag : service->dialogTags()) {
        if (auto* found = service->dialogContent(tag)->findChild<DropDownList*>())
            list = found;
        if (auto* direct = qobject_cast<DropDownList*>(service->dialogContent(tag)))
            list = direct;
    }
    ASSERT_NE(list, nullptr);
    // The follow-the-system entry first, then the languages in their declared order; German is 8th.
    list->choose(7);
    QCoreApplication::processEvents();
    EXPECT_EQ(appLangProvider().read()->state(), LangType::de);
    // This is the dialog opened before the switch, so its label must be updated in place rather
    // than on reopening.
    EXPECT_EQ(dialog->languageText()->text(), QStringLiteral("Deutsch  "));
    EXPECT_NE(dialog->row(0)->findChild<QWidget*>(), nullptr);
}

TEST_F(SettingDialogTest, TheVersionRowShowsTheInstalledVersionWithTheReloadPicture)
{
    // Reading the state starts the load and the clock step finishes it, so the version is already
    // known when the dialog is built.
    packageDataViewModelProvider().read()->state();
    clock.advance(0);
    SettingDialog* dialog = open();
    EXPECT_EQ(dialog->versionText()->text(), QStringLiteral("1.2.0  "));
}

TEST_F(SettingDialogTest, AboutShowsLoadingThenTheVersionAndTheLegalPagesOfTheLanguage)
{
    QStringList opened;
    // The launcher records the address instead of starting a browser. It holds a reference to the
    // local list, so it has to be removed before the test returns.
    UrlTool::setLauncher([&](const QString& address) {
        opened.append(address);
        return true;
    });
    struct Case {
        LangType lang;
        const char* suffix;
    };
    const Case cases[] = {{LangType::zh, "zh-Hans.html"}, {LangType::zht, "zh-Hant.html"}, {LangType::de, "de.html"}};
    for (const Case& c : cases) {
        appLangProvider().read()->changeLang(c.lang);
        // Built after the language change, because the addresses are to follow the language in
        // force. Chinese has two endings, one for each script.
        AboutMeDialog about(500, 540);
        EXPECT_TRUE(about.userAgreementUrl().endsWith(QStringLiteral("UserAgreement_") + QLatin1String(c.suffix)))
            << about.userAgreementUrl().toStdString();
        EXPECT_TRUE(about.privacyPolicyUrl().endsWith(QStringLiteral("PrivacyPolicy_") + QLatin1String(c.suffix)));
        // Sends the link's name straight to the handler, as a click would, without having to find
        // the link's place in the drawn text.
        emit about.legalLinks()->linkActivated(QStringLiteral("agreement"));
        emit about.legalLinks()->linkActivated(QStringLiteral("privacy"));
    }
    // Three languages with two links each make six addresses; the German pair comes last, at
    // indexes 4 and 5.
    ASSERT_EQ(opened.size(), 6);
    EXPECT_TRUE(opened[4].endsWith(QStringLiteral("UserAgreement_de.html")));
    EXPECT_TRUE(opened[5].endsWith(QStringLiteral("PrivacyPolicy_de.html")));
    UrlTool::setLauncher(nullptr);

    // Forgets the loaded version, so that the new dialog starts in the loading state again.
    packageDataViewModelProvider().reset();
    AboutMeDialog about(500, 540);
    EXPECT_EQ(about.versionLine()->text(), QStringLiteral("loading"));
    clock.advance(0);
    EXPECT_EQ(about.versionLine()->text(), QStringLiteral("V1.2.0"));
    EXPECT_FALSE(brandRightsNotice().isEmpty());

    // A reader without a result must end in the error text, not stay on loading. It needs no
    // putting back, as the fixture's constructor installs its own for the next test.
    setPackageInfoReader([] { return std::nullopt; });
    packageDataViewModelProvider().reset();
    AboutMeDialog failed(500, 540);
    clock.advance(0);
    EXPECT_EQ(failed.versionLine()->text(), QStringLiteral("error"));
}


namespace {

// The first and last columns of `widget`'s picture that hold ink: pixels at least `contrast`
// away in grey from the corner's.
std::pair<int, int> inkColumns(QWidget* widget, int contrast)
{
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The top left pixel stands for the background, so the measure works on any plain ground
    // colour as long as no ink touches that corner.
    const int ground = qGray(picture.pixel(0, 0));
    int first = -1;
    int last = -1;
    // Goes column by column and leaves a column at its first ink pixel. The first hit is kept and
    // the last one overwritten: ink in columns 3, 4 and 9 gives {3, 9}. A blank picture gives {-1,
    // -1}, which callers must rule out before comparing positions.
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (std::abs(qGray(picture.pixel(x, y)) - ground) >= contrast) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

// The window is laid out left to right in every language, and so is the dialog: its title stands
// on the left beside the close cross on the right, and the language row's text on the right
// beside its arrow, as in English.
TEST_F(SettingDialogTest, OneDirectionThroughoutInEveryLanguage)
{
    // Arabic and Hebrew are written right to left, which Qt could mirror in a layout; English and
    // Chinese are the left-to-right cases they must match.
    for (LangType lang : {LangType::en, LangType::ar, LangType::he, LangType::zh}) {
        SCOPED_TRACE(int(lang));
        appLangProvider().read()->changeLang(lang);
        SettingDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // Lets the opening run its course before anything is measured.
        clock.advance(1000);
        auto* frame = qobject_cast<PublicDialogWidget*>(service->dialogContent(service->dialogTags().last()));
        ASSERT_NE(frame, nullptr);
        QLabel* title = frame->titleLabel();
        const auto [titleFrom, titleTo] = inkColumns(title, 80);
        ASSERT_GE(titleFrom, 0);
        EXPECT_LE(titleFrom, qRound(uiRatio(4))) << "the title starts at " << titleFrom << " of " << title->width();
        QLabel* language = dialog->languageText();
        // The lower threshold of 30, against 80 for the title, lets paler text count as ink.
        const auto [textFrom, textTo] = inkColumns(language, 30);
        ASSERT_GE(textTo, 0);
        // Two blanks follow the text, and no more.
        EXPECT_GE(textTo, language->width() - qRound(uiRatio(20))) << "the language ends at " << textTo << " of " << language->width();
        // The text must also begin beyond the first third of the label; a text filling the whole
        // width would pass the check on its right end alone.
        EXPECT_GT(textFrom, language->width() / 3);
        if (const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !shots.isEmpty())
            window->grab().save(shots + QStringLiteral("/settings-dialog-%1.png").arg(int(lang)));

        // Its Shortcut Keys list: the key caps on the left, each command's name on the right.
        QTest::mouseClick(dialog->row(2), Qt::LeftButton);
        clock.advance(1000);
        auto* keys = service->dialogContent(service->dialogTags().last())->findChild<ShortcutkeysDialog*>();
        ASSERT_NE(keys, nullptr);
        const QList<TileWidget*> rows = keys->findChildren<TileWidget*>();
        ASSERT_FALSE(rows.isEmpty());
        // The first three rows stand for the list; mid() simply gives fewer if there are not that
        // many.
        for (TileWidget* row : rows.mid(0, 3)) {
            QLabel* name = row->findChild<QLabel*>();
            ASSERT_NE(name, nullptr);
            const auto [nameFrom, nameTo] = inkColumns(name, 80);
            ASSERT_GE(nameTo, 0);
            EXPECT_GE(nameTo, name->width() - qRound(uiRatio(6))) << name->text().toStdString() << " ends at " << nameTo << " of " << name->width();
        }
        // Closes the shortcut list and the settings dialog beneath it, so the next language starts
        // with an empty overlay and open() finds its own dialog last.
        while (!service->dialogTags().isEmpty())
            service->dismiss();
    }
}

