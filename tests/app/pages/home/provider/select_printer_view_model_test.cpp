/*
 * Checks how long a chosen printer lasts: update() changes the holder's own state in both cases,
 * and its second argument decides whether the choice is also written to the database, where the
 * next holder finds it on construction.
 */
#include "pages/home/provider/select_printer_view_model.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SelectPrinterViewModelTest, NoStoredModelIsNoSelectionAndAStoredOneIsSeenFromTheStart)
{
    QTemporaryDir dir;
    HiveManager db;
    ASSERT_TRUE(db.initDB(dir.path()).ok());
    {
        // The scope ends this holder, so the next one can only know what was stored.
        SelectPrinterViewModel vm(db);
        EXPECT_EQ(vm.getState(), SelectPrinterViewModel::defNull());
        EXPECT_FALSE(vm.hasSelection());
        PrinterInfoModel tapped;
        tapped.deviceName = QStringLiteral("L1");
        vm.update(tapped, false);
        EXPECT_TRUE(vm.hasSelection());
    }
    EXPECT_FALSE(SelectPrinterViewModel(db).hasSelection());  // not stored, lost
    PrinterInfoModel chosen;
    chosen.deviceName = QStringLiteral("M12");
    SelectPrinterViewModel(db).update(chosen, true);
    SelectPrinterViewModel next(db);
    EXPECT_EQ(next.getState().deviceName, QStringLiteral("M12"));
    EXPECT_EQ(db.printers().getLastUsePrinter()->deviceName, QStringLiteral("M12"));
}
