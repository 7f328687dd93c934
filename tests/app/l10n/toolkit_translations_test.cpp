// The toolkit's own controls speak the interface language: a file chooser and a message box
// opened in German read German, and follow a change of language while they stay open.
#include "app/l10n/memory_key_value_store.h"
#include "l10n/app_lang.h"
#include "l10n/lang_type.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct Texts {
    QString lookIn;
    QString open;
    QString cancel;
};

Texts fileDialogTexts(const QFileDialog& dialog)
{
    const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!lookIn || !buttons || !buttons->button(QDialogButtonBox::Open) || !buttons->button(QDialogButtonBox::Cancel))
        return {};
    return {lookIn->text(), buttons->button(QDialogButtonBox::Open)->text(), buttons->button(QDialogButtonBox::Cancel)->text()};
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(ToolkitTranslations, FileChooserAndMessageBoxFollowTheInterfaceLanguage)
{
    installAppLangServices({std::make_shared<MemoryKeyValueStore>(), {}, [] { return QStringLiteral("en"); }});
    const std::shared_ptr<AppLang> lang = appLangProvider().read();
    lang->changeLang(LangType::de);

    // The chooser the program opens: the toolkit's own, with the default options.
    QFileDialog chooser;
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.show();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorventa"), QStringLiteral("x"), QMessageBox::Ok | QMessageBox::Cancel);
    box.show();
    settle();
    ASSERT_NE(chooser.findChild<QLabel*>(QStringLiteral("lookInLabel")), nullptr) << "not the toolkit's own chooser";

    const struct {
        LangType lang;
        Texts chooser;
        const char* boxCancel;
    } cases[] = {
        {LangType::de, {"Suchen in:", "Öffnen", "Abbrechen"}, "Abbrechen"},
        {LangType::en, {"Look in:", "Open", "Cancel"}, "Cancel"},
        {LangType::ar, {"اعثر في:", "افتح", "ألغِ"}, "ألغِ"},
        {LangType::ja, {"アドレス:", "開く", "キャンセル"}, "キャンセル"},
        // No toolkit catalog for Thai: its controls stay English rather than keep the last language.
        {LangType::th, {"Look in:", "Open", "Cancel"}, "Cancel"},
        {LangType::de, {"Suchen in:", "Öffnen", "Abbrechen"}, "Abbrechen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(langHeaderCode(c.lang).toStdString());
        lang->changeLang(c.lang);
        settle();
        const Texts shown = fileDialogTexts(chooser);
        EXPECT_EQ(shown.lookIn, c.chooser.lookIn);
        EXPECT_EQ(shown.open, c.chooser.open);
        EXPECT_EQ(shown.cancel, c.chooser.cancel);
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.boxCancel));
        // The toolkit's Arabic catalog asks for a mirrored layout; the program's views are placed
        // left to right in every language, so loading it must not mirror them.
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        EXPECT_FALSE(chooser.isRightToLeft());
    }
}
