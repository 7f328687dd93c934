// Fuzz target of a label's way into the editor and out to the printer: the label is read with
// the program's reader, refused above the editor's element bound as the program refuses it, opened
// in a tab as the editor opens it (elements decoded, fonts resolved from what the machine has,
// nothing fetched), its board painted offscreen, and drawn by the print board at 8 dots per
// millimetre, plainly, numbered and as a preview. Web pictures are never fetched: nothing leaves
// the machine, and a picture still coming draws nothing.
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "keyboard/keyboard_focus.h"
#include "l10n/localize.h"
#include "support/fake_clock.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

constexpr double kDotsPerInch = 8 * 25.4;

struct Editor {
    FakeClock clock;
    EditAllEditorBoardViewModel tabs;
};

Editor* editor = nullptr;

void paintInEditor(const TemplateModel& label)
{
    editor->tabs.addEditorModel(label);
    editor->clock.advance(1000);
    const std::shared_ptr<EditorBoardModel> model = editor->tabs.boards().back();
    {
        EditorBoard board(model);
        board.toast = [](const QString&) {};
        board.resize(800, 600);
        QImage picture(board.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&picture);
        board.render(&painter);
        editor->clock.advance(600);
    }
    editor->tabs.closeEditoBoard(model->templateModel().localUUID);
    editor->clock.advance(1000);
}

// What the paint left queued: the web pictures' fetches are dropped, closed widgets deleted.
void settle()
{
    QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void printAt8DotsPerMm(const TemplateModel& label)
{
    PrintLabelBoard board(label);
    board.setDotsPerInch(kDotsPerInch);
    board.renderPlain();
    board.renderLabel(2, 0);
    board.preview(1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The caches and settings the editor writes go to a home of its own.
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    new QApplication(*argc, *argv);
    Localize::load(LocaleId("en"));
    RibbonViewModels::registerAll();
    keyboardOnControlProvider().read()->set(false);
    editor = new Editor;
    editor->tabs.homeSize = [] { return QSizeF(1600, 1000); };
    editor->tabs.showHome = [](bool) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const ModelResult<TemplateModel> label = templateModelFromJson(text);
    if (!label)
        return 0;
    // The editor refuses larger labels before it decodes any element.
    if (storedElementCount(label->ribbonData) > EditAllEditorBoardViewModel::kMaxLabelElements)
        return 0;
    paintInEditor(*label);
    printAt8DotsPerMm(*label);
    settle();
    return 0;
}
