// The printer's settings dialog reports only what the user changed.
#include "runner/printer_properties_dialog.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

using runner::PrinterOption;

// Options as a CUPS queue reports them: a default among the choices, one that is not (a value
// CUPS reports in another form, or a collection), and none at all.
std::vector<PrinterOption> options()
{
    return {
        {"media", {{"iso_a4_210x297mm", "A4"}, {"na_letter_8.5x11in", "Letter"}}, "na_letter_8.5x11in"},
        {"job-priority", {{"1", "1"}, {"100", "100"}}, "50"},
        {"page-delivery", {{"reverse-order", "reverse-order"}, {"same-order", "same-order"}}, ""},
        {"media-col", {{"{media-size={x-dimension=21000 y-dimension=29700}}", "A4"}}, "{media-type=stationery}"},
    };
}

} // namespace

TEST(PrinterPropertiesDialog, ConfirmingUntouchedChangesNothing)
{
    runner::PrinterPropertiesDialog dialog(QStringLiteral("Q"), options());
    dialog.accept();
    EXPECT_TRUE(dialog.changedValues().empty());
}

TEST(PrinterPropertiesDialog, OnlyTheOptionsTheUserChangedAreReported)
{
    runner::PrinterPropertiesDialog dialog(QStringLiteral("Q"), options());
    QComboBox* media = dialog.choiceBox("media");
    ASSERT_TRUE(media);
    EXPECT_EQ(media->currentData().toString(), QStringLiteral("na_letter_8.5x11in"));
    media->setCurrentIndex(media->findData(QStringLiteral("iso_a4_210x297mm")));
    QComboBox* priority = dialog.choiceBox("job-priority");
    ASSERT_TRUE(priority);
    priority->setCurrentIndex(priority->findData(QStringLiteral("100")));
    EXPECT_EQ(dialog.changedValues(),
              (std::map<std::string, std::string>{{"media", "iso_a4_210x297mm"}, {"job-priority", "100"}}));

    // Going back to what was set is no change.
    media->setCurrentIndex(media->findData(QStringLiteral("na_letter_8.5x11in")));
    EXPECT_EQ(dialog.changedValues(), (std::map<std::string, std::string>{{"job-priority", "100"}}));
}

TEST(PrinterPropertiesDialog, ADefaultOutsideTheChoicesIsShownAsItIs)
{
    runner::PrinterPropertiesDialog dialog(QStringLiteral("Q"), options());
    QComboBox* priority = dialog.choiceBox("job-priority");
    ASSERT_TRUE(priority);
    EXPECT_EQ(priority->currentData().toString(), QStringLiteral("50"));
    EXPECT_EQ(priority->currentText(), QStringLiteral("50"));
    priority->setCurrentIndex(priority->findData(QStringLiteral("1")));
    priority->setCurrentIndex(priority->findData(QStringLiteral("50")));
    EXPECT_TRUE(dialog.changedValues().empty());

    // Without any default the box shows no choice until one is picked.
    QComboBox* delivery = dialog.choiceBox("page-delivery");
    ASSERT_TRUE(delivery);
    EXPECT_EQ(delivery->currentIndex(), -1);
    EXPECT_EQ(delivery->count(), 2);
    delivery->setCurrentIndex(1);
    EXPECT_EQ(dialog.changedValues(), (std::map<std::string, std::string>{{"page-delivery", "same-order"}}));
}
