/*
 * Follows the spreadsheet import from end to end: the chooser, the import dialog, a step back to
 * the chooser, and the callback that receives the finished model. The steps are joined by delays
 * on the fake clock, which tests advance to one millisecond short of a limit and then onto it.
 * Reading files and closing dialogs take real event loop time and are waited for with qWaitFor.
 * The flow is given just a tab and a callback, so its files come from the process-wide database
 * and file directory, which addStoredFile() fills.
 */
#include "support/fake_clock.h"

#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "manager/net/api.h"
#include "manager/net/net_service.h"
#include "pages/excel/widget/excel_data_import_widget.h"
#include "pages/excel/widget/excel_file_pick.h"
#include "pages/excel/widget/excel_file_row.h"
#include "pages/excel/widget/excel_import_flow.h"
#include "tool/file/file_tool.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/overlay_service.h"

#include <QFile>
#include <QTemporaryDir>
#include "support/clock_wait.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class ImportFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The language is fixed because the tests compare titles with their English text.
        Localize::load(LocaleId("en"));
        NetService::init(QStringLiteral("http://127.0.0.1:9"), API::defHeaders(QStringLiteral("1.0.0")));
        // The process-wide store opens once.
        static QTemporaryDir store;
        // Records added by one test stay in this store for the next, while the files go into a
        // directory of the test's own. Give each stored file a name that no other test uses.
        ASSERT_TRUE(hiveDB().initDB(store.filePath(QStringLiteral("db"))).ok());
    }
    ImportFlow()
    {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        // Run again for every test, since each has a new `home` and the file directory has to
        // follow it.
        fileTool().configDirectory();
        window = std::make_unique<QWidget>();
        window->resize(1600, 1000);
        service = new OverlayService(window.get());
        setOverlayService(service);
        window->show();
    }
    // Clears the global pointer while the window and the service built on it still exist; the
    // members are destroyed after this body.
    ~ImportFlow() override { setOverlayService(nullptr); }

    // The newest open dialog's content of that kind, or nullptr.
    template <class T>
    T* shown()
    {
        // Lets pending shows and closes take effect first. The loop then skips hidden widgets, so
        // a dialog that has closed but is still in the tree does not count as open.
        QCoreApplication::processEvents();
        T* found = nullptr;
        for (T* candidate : window->findChildren<T*>())
            if (candidate->isVisibleTo(window.get()))
                found = candidate;
        return found;
    }
    QString csv(const QString& name, const QByteArray& text)
    {
        QFile file(home.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    // A spreadsheet the user added earlier, listed by the chooser.
    void addStoredFile(const QString& name, const QByteArray& text)
    {
        QFile file(fileTool().excelDirPath() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // The record has to agree with the file just written: the same name, and marked as local.
        // The name doubles as the `hiveId`, one more reason to keep names distinct.
        CloudExcelItem item;
        item.originalName = name;
        item.isLocalFile = true;
        item.hiveId = name;
        item.timestamp = clock.nowMs();
        ASSERT_TRUE(hiveDB().excel().addExcelItem(item));
    }
    // Chooses the listed file in the open chooser.
    void choose(const QString& name)
    {
        ExcelFilePick* chooser = shown<ExcelFilePick>();
        ASSERT_NE(chooser, nullptr);
        // The chooser loads its list asynchronously, so its rows may not be there when it opens.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !chooser->rows().isEmpty(); }, 5000));
        for (ExcelFileRow* row : chooser->rows())
            if (row->item().originalName == name)
                chooser->userExcel(row->item());
        // Real time passes here but the fake clock stands still, so the caller still has the whole
        // delay before the import dialog ahead of it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown<ExcelFilePick>() == nullptr; }, 5000));
    }
    ExcelDataImportWidget* readImport()
    {
        ExcelDataImportWidget* import = shown<ExcelDataImportWidget>();
        if (!import)
            return nullptr;
        // Reading starts after a delay on the fake clock and then finishes in real time, so the
        // clock is advanced first and the result waited for after. The dialog is returned whatever
        // it shows once loading ends; the caller gets nullptr if none is open.
        clock.advance(ExcelImportDataViewModel::kReadDelayMs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return import->showing() != ExcelDataImportWidget::Showing::loading; }, 5000));
        return import;
    }

    // Declared first, so the clock exists before the window and its dialogs and outlives them.
    FakeClock clock;
    QTemporaryDir home;
    std::unique_ptr<QWidget> window;
    OverlayService* service = nullptr;
    std::optional<ExcelRibbonModel> imported;
};

TEST_F(ImportFlow, ChooserImportAndBackAgain)
{
    addStoredFile(QStringLiteral("first.csv"), "id\n1\n2\n");
    addStoredFile(QStringLiteral("second.csv"), "id\n7\n");
    // The flow is tied to this object's lifetime; the last test shows what happens when it goes
    // early.
    QObject tab;
    ExcelImportFlow::showImportExcelDialog(&tab, [this](const ExcelRibbonModel& m) { imported = m; });
    choose(QStringLiteral("first.csv"));
    clock.advance(ExcelImportFlow::kImportAfterChoiceMs - 1);
    EXPECT_EQ(shown<ExcelDataImportWidget>(), nullptr);
    clock.advance(1);
    ExcelDataImportWidget* import = readImport();
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->title(), QStringLiteral("Import data-first.csv"));

    import->back();  // "prevStep"
    // Going back waits for its own delay before the chooser opens again; nothing may show one
    // millisecond early.
    clock.advance(ExcelImportFlow::kChooserAfterBackMs - 1);
    EXPECT_EQ(shown<ExcelFilePick>(), nullptr);
    clock.advance(1);
    choose(QStringLiteral("second.csv"));
    clock.advance(ExcelImportFlow::kImportAfterChoiceMs);
    import = readImport();
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->title(), QStringLiteral("Import data-second.csv"));
    import->confirm();
    clock.advance(ExcelImportFlow::kBindAfterImportMs - 1);
    EXPECT_FALSE(imported);
    clock.advance(1);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->fileName, QStringLiteral("second.csv"));
    // Column numbers start at 1, so the single column of second.csv is 1.
    EXPECT_EQ(imported->seletedIndexs, QList<qint64>{1});
}

// The read chooses every column, and the dialog then puts an enabled OK in place of the disabled
// one; Qt shows a widget added to a shown layout on the next turn of the event loop, so the
// geometry is looked at once that OK is there.
TEST_F(ImportFlow, TheImportDialogShowsItsButtonsAndSwitchAndTakesRealClicks)
{
    // The two escapes are the UTF-8 bytes of "Ä". The letters after them can follow directly
    // because "p" is not a hexadecimal digit and so ends the escape.
    addStoredFile(QStringLiteral("rows.csv"), "Name,Code\n\xC3\x84pfel,1\nKaffee,2\n");
    QObject tab;
    ExcelImportFlow::showImportExcelDialog(&tab, [this](const ExcelRibbonModel& m) { imported = m; });
    choose(QStringLiteral("rows.csv"));
    clock.advance(ExcelImportFlow::kImportAfterChoiceMs);
    ExcelDataImportWidget* import = readImport();
    ASSERT_NE(import, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return import->okButton() && import->okButton()->isEnabled() && import->okButton()->isVisibleTo(window.get()); },
        5000));
    // The frame is two levels above the content. If that nesting changes the cast gives nullptr,
    // and the next line reports it.
    auto* frame = qobject_cast<PublicDialogWidget*>(import->parentWidget()->parentWidget());
    ASSERT_NE(frame, nullptr);
    // Frame and controls are both mapped to window coordinates, so their rectangles can be
    // compared directly.
    const QRect frameBox(frame->mapTo(window.get(), QPoint()), frame->size());
    EXPECT_TRUE(window->rect().contains(frameBox));
    // The whole content is inside the frame, under its title bar.
    EXPECT_TRUE(QRect(QPoint(), frame->size()).contains(QRect(import->mapTo(frame, QPoint()), import->size())));
    // The casts give the braced list one element type, which the range-based loop needs.
    for (QWidget* control : {static_cast<QWidget*>(import->okButton()), static_cast<QWidget*>(import->backButton()),
                             import->firstRowSwitch()}) {
        ASSERT_NE(control, nullptr);
        const QRect box(control->mapTo(window.get(), QPoint()), control->size());
        EXPECT_TRUE(frameBox.contains(box)) << control->metaObject()->className();
        EXPECT_TRUE(control->isVisibleTo(window.get())) << control->metaObject()->className();
    }
    QTest::mouseClick(import->okButton(), Qt::LeftButton, {}, import->okButton()->rect().center());
    ASSERT_TRUE(advanceUntil(clock, ExcelImportFlow::kBindAfterImportMs, [&] { return imported.has_value(); }, 5000));
    // No column was picked by hand, so both columns of the file come back, counted from 1.
    EXPECT_EQ(imported->seletedIndexs, (QList<qint64>{1, 2}));
    EXPECT_EQ(imported->fileName, QStringLiteral("rows.csv"));
}

TEST_F(ImportFlow, NothingFollowsOnceTheTabIsGone)
{
    addStoredFile(QStringLiteral("a.csv"), "id\n1\n");
    auto tab = std::make_unique<QObject>();
    ExcelImportFlow::showImportExcelDialog(tab.get(), [this](const ExcelRibbonModel& m) { imported = m; });
    choose(QStringLiteral("a.csv"));
    // The tab goes after the choice but before the delay has run out, so the import step is
    // already pending and must be dropped.
    tab.reset();
    clock.advance(ExcelImportFlow::kImportAfterChoiceMs);
    EXPECT_EQ(shown<ExcelDataImportWidget>(), nullptr);
}

} // namespace
