#include "pages/edit/dialog/save_new_name_dialog.h"

#include "widget/app_button.h"
#include "widget/input/one_line_text_field.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Calls {
    int cancelled = 0;
    std::vector<QString> confirmed;
};

std::unique_ptr<SaveNewNameDialog> dialogFor(Calls& calls, const QString& name)
{
    auto dialog = std::make_unique<SaveNewNameDialog>([&calls] { ++calls.cancelled; },
                                                      [&calls](const QString& text) { calls.confirmed.push_back(text); },
                                                      makeTemplateModel(name), QStringLiteral("eidtor_toolSaveOther"));
    dialog->show();
    return dialog;
}

} // namespace

TEST(SaveNewNameDialog, OkHandsOverTheLabelsNameUntouched)
{
    Calls calls;
    auto dialog = dialogFor(calls, QStringLiteral("Label 1"));
    EXPECT_EQ(dialog->nameField()->field()->text(), QStringLiteral("Label 1"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(calls.confirmed, std::vector<QString>{QStringLiteral("Label 1")});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(calls.cancelled, 0);
}

TEST(SaveNewNameDialog, OkHandsOverTheTextAsTypedEvenEmpty)
{
    Calls calls;
    auto dialog = dialogFor(calls, QStringLiteral("Label 1"));
    QLineEdit* edit = dialog->nameField()->field();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("  spaced  "));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    edit->clear();
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_EQ(calls.confirmed, (std::vector<QString>{QStringLiteral("  spaced  "), QString()}));
}

TEST(SaveNewNameDialog, EnterCallsNothingAndCancelCallsOnlyCancel)
{
    Calls calls;
    auto dialog = dialogFor(calls, QStringLiteral("Label 1"));
    QTest::keyClick(dialog->nameField()->field(), Qt::Key_Return);
    EXPECT_TRUE(calls.confirmed.empty());
    EXPECT_EQ(calls.cancelled, 0);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(calls.cancelled, 1);
    EXPECT_TRUE(calls.confirmed.empty());
}
