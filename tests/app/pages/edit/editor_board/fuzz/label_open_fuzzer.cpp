// Fuzz target of a label's way into the editor and out to the printer: the label is read with
// the program's reader, refused above the editor's element bound as the program refuses it, its
// fonts fetched as the open road fetches them (from a service and a download of this program's
// own, answered at once), opened in a tab as the editor opens it (elements decoded), its board
// painted offscreen, and drawn by the print board at 8 dots per millimetre, plainly, numbered and
// as a preview. Web pictures are never fetched: nothing leaves the machine, and a picture still
// coming draws nothing.
//
// An input that starts with "{" is a whole label. Any other input is one element: its first byte
// picks the kind and the rest is the element's own JSON, put on a 50 x 30 mm label, so that the
// mutations reach each field of each kind without passing through two levels of quoting.
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/net/font_data_view_model.h"
#include "pages/edit/provider/net/font_down_view_model.h"
#include "pages/edit/provider/net/font_file_names.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/widget/ribbon/edit_ribbon_widget_factory.h"
#include "keyboard/keyboard_focus.h"
#include "l10n/localize.h"
#include "app/l10n/memory_key_value_store.h"
#include "app/pages/edit/provider/net/fake_font_services.h"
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

struct Fonts {
    std::shared_ptr<FakeFontService> service = std::make_shared<FakeFontService>();
    std::shared_ptr<FakeFontDownloader> downloader = std::make_shared<FakeFontDownloader>();
    QTemporaryDir folder;
};

Fonts* fonts = nullptr;

// The open road's font fetch for every font an element names: the service knows each one, and
// its download lands where the catalogue keeps fonts (a file that is not there: the font is not
// registered, as with a damaged download).
void fetchFonts(const TemplateModel& label)
{
    const std::shared_ptr<FontDownViewModel> down = fontDownViewModelProvider().read();
    for (const EditRibbonBaseModel& wrapper : decodeLabelWrappers(label.ribbonData)) {
        const ModelResult<RibbonModel> record = readElementRecord(wrapper);
        if (!record)
            continue;
        const QString name = std::visit([](const auto& r) {
            if constexpr (requires { r.font; })
                return r.font;
            else
                return QString();
        }, *record);
        fonts->service->records.insert(name, font(1, name, QString(), QStringLiteral("http://127.0.0.1:9/") + name));
        down->downFont(fonts->service->records.value(name));
    }
    for (FakeFontDownloader::Call& call : std::exchange(fonts->downloader->calls, {})) {
        const QString path = FontFileNames::ttfFilePath(fonts->folder.path(), call.name);
        call.done(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
    }
    fonts->service->records.clear();
}

// The element kinds by the first byte of an element input.
constexpr RibbonType kKinds[] = {RibbonType::text,  RibbonType::barcode, RibbonType::qrcode, RibbonType::frame,
                                 RibbonType::time,  RibbonType::resource, RibbonType::image, RibbonType::table,
                                 RibbonType::shape, RibbonType::line,     RibbonType::serial, RibbonType::excel};

std::optional<TemplateModel> labelOf(const QByteArray& bytes)
{
    if (bytes.startsWith('{')) {
        const ModelResult<TemplateModel> label = templateModelFromJson(QString::fromUtf8(bytes));
        return label ? std::optional<TemplateModel>(*label) : std::nullopt;
    }
    if (bytes.isEmpty())
        return std::nullopt;
    const RibbonType kind = kKinds[uint8_t(bytes[0]) % std::size(kKinds)];
    Json list = Json::array();
    list.push_back(Json{{"data", bytes.mid(1).toStdString()}, {"position", 0}, {"type", int(kind)}});
    TemplateModel label = makeTemplateModel(QStringLiteral("element"));
    label.ribbonData = JsonText::encode(list);
    return label;
}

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
    fonts = new Fonts;
    installFontCatalogServices({fonts->service, fonts->downloader, std::make_shared<MemoryKeyValueStore>(), {}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<TemplateModel> label = labelOf(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!label)
        return 0;
    // The editor refuses larger labels before it decodes any element.
    if (storedElementCount(label->ribbonData) > EditAllEditorBoardViewModel::kMaxLabelElements)
        return 0;
    fetchFonts(*label);
    paintInEditor(*label);
    printAt8DotsPerMm(*label);
    settle();
    return 0;
}
