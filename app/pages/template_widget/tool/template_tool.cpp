#include "pages/template_widget/tool/template_tool.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "manager/net/net_service_template.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/excel/excel_tool_net.h"
#include "pages/edit/provider/net/font_down_view_model.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/last_open/provider/last_open_view_model.h"
#include "tool/id/random_sha1.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/overlay/app_overlay.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Waits for the font holder to drop the name from its downloads.
void defaultDownFont(const FontModel& font, std::function<void()> done)
{
    const std::shared_ptr<FontDownViewModel> fonts = fontDownViewModelProvider().read();
    fonts->downFont(font);
    if (!fonts->isDownLoading(font.name)) {
        done();
        return;
    }
    auto watch = std::make_shared<state::Subscription>();
    auto once = std::make_shared<std::function<void()>>(std::move(done));
    *watch = fonts->watch([watch, once, name = font.name](const QStringList& loading) {
        if (loading.contains(name) || !*once)
            return;
        const std::function<void()> finish = std::exchange(*once, nullptr);
        // The subscription ends after this notification.
        appClock().schedule(0, [watch] { *watch = {}; });
        finish();
    });
}

struct Prepared {
    TemplateModel label;
    std::optional<ExcelRibbonModel> excel;
    bool unbindNotice = false;
    // The label's elements as the board opens them.
    LabelEntries entries;
};

bool isBindable(const RibbonModel& record)
{
    return std::holds_alternative<TextRibbonModel>(record) || std::holds_alternative<BarcodeRibbonModel>(record)
           || std::holds_alternative<QrRibbonModel>(record);
}

// The entries with every binding removed and the spreadsheet element left out; a text, barcode
// or QR element that was bound is wrapped anew. One without a binding keeps its stored text: it
// reads as the same record, and writing each of a large label's texts again took long.
QList<StoredEntry> unbound(QList<StoredEntry> entries)
{
    QList<StoredEntry> out;
    out.reserve(entries.size());
    const RibbonTransformTool& tool = ribbonTransformTool();
    for (StoredEntry& entry : entries) {
        const EditRibbonBaseModel& wrapper = *entry.wrapper;
        if (wrapper.type == int(RibbonType::excel))
            continue;
        if (entry.record && isBindable(*entry.record)) {
            const bool wasBound = std::visit(
                [](auto& m) {
                    if constexpr (requires { m.excelColumCoordinate; }) {
                        const bool bound = !m.excelFileName.isEmpty() || !m.excelColumnName.isEmpty()
                                           || !m.excelColumCoordinate.isEmpty();
                        m.excelFileName.clear();
                        m.excelColumnName.clear();
                        m.excelColumCoordinate.clear();
                        return bound;
                    }
                    return false;
                },
                *entry.record);
            if (!wasBound) {
                out.append(std::move(entry));
                continue;
            }
            EditRibbonBaseModel fresh = tool.makeBaseModel(ribbonModelToJsonText(*entry.record), wrapper.type, wrapper.tag);
            fresh.position = wrapper.position;
            entry.wrapper = std::move(fresh);
        }
        out.append(std::move(entry));
    }
    return out;
}

QStringList fontsOf(const QList<StoredEntry>& entries)
{
    QStringList fonts;
    for (const StoredEntry& entry : entries) {
        if (!entry.record)
            continue;
        if (const auto* text = std::get_if<TextRibbonModel>(&*entry.record))
            fonts << text->font;
        else if (const auto* time = std::get_if<TimeRibbonModel>(&*entry.record))
            fonts << time->font;
    }
    return fonts;
}

// The spreadsheet element of the entries: its record, none when there is none, or why it could
// not be read.
ModelResult<std::optional<ExcelRibbonModel>> boundSpreadsheet(const QList<StoredEntry>& entries)
{
    for (const StoredEntry& entry : entries) {
        if (entry.wrapper->type != int(RibbonType::excel))
            continue;
        if (entry.record)
            return std::optional<ExcelRibbonModel>(std::get<ExcelRibbonModel>(*entry.record));
        return ModelError{ModelError::Kind::format, entry.why};
    }
    return std::optional<ExcelRibbonModel>();
}

// The entries as the text of their wrappers reads back: tagged by their new order, with the
// wrapper fields that text does not carry at their defaults, so that the board opens exactly what
// reading the label's new element list would give.
LabelEntries asWritten(QList<StoredEntry> entries)
{
    int tag = 0;
    for (StoredEntry& entry : entries) {
        EditRibbonBaseModel written;
        written.data = std::move(entry.wrapper->data);
        written.position = entry.wrapper->position;
        written.type = entry.wrapper->type;
        written.tag = tag++;
        if (entry.record)
            entry.record = withRibbonUUID(std::move(*entry.record), QString());
        else
            entry.stored = QString::fromStdString(written.toJson().dump());
        entry.wrapper = std::move(written);
    }
    return labelEntries(std::move(entries));
}

// The fonts still to fetch, one request at a time, each answered before the next.
struct FontWalk {
    QStringList left;
    std::function<void()> done;
    bool inLoop = false;
    bool answered = false;
};

// A loop, not a chain of calls: a font already here answers at once, and a label of many
// texts would otherwise nest one call per element. An answer that comes later resumes it.
void walkFonts(const std::shared_ptr<FontWalk>& walk)
{
    if (!walk->done)
        return;  // an answer past the end
    const auto& down = TemplateTool::services().downFont;
    walk->inLoop = true;
    while (!walk->left.isEmpty()) {
        FontModel font;
        font.name = walk->left.takeFirst();
        if (!down)
            continue;
        walk->answered = false;
        down(font, [walk] {
            if (walk->inLoop)
                walk->answered = true;
            else
                walkFonts(walk);
        });
        if (!walk->answered) {
            walk->inLoop = false;
            return;
        }
    }
    walk->inLoop = false;
    std::exchange(walk->done, nullptr)();
}

// Each font once, in the order of the elements.
void fetchFonts(QStringList fonts, std::function<void()> done)
{
    fonts.removeDuplicates();
    walkFonts(std::make_shared<FontWalk>(FontWalk{std::move(fonts), std::move(done)}));
}

// Rewrites the element list (unbound when the spreadsheet cannot be had) and fetches the fonts.
// `list` is the label's element list, read once for the whole way to the board.
void prepare(const TemplateModel& model, StoredElementList& list, std::function<void(Prepared)> done)
{
    auto state = std::make_shared<Prepared>();
    state->label = model;
    if (!list.isList()) {
        // A label without any elements; one whose list does not read was refused before.
        done(std::move(*state));
        return;
    }
    auto entries = std::make_shared<QList<StoredEntry>>(list.takeEntries());
    const auto notWrapper = std::find_if(entries->cbegin(), entries->cend(), [](const StoredEntry& e) { return !e.wrapper; });
    if (notWrapper != entries->cend()) {
        llog().e(QStringLiteral("label elements unreadable: ") + notWrapper->why);
        state->entries = labelEntries(std::move(*entries));
        done(std::move(*state));
        return;
    }
    const auto finish = [state, entries, done](bool keepBindings, bool notice) {
        if (!keepBindings)
            *entries = unbound(std::move(*entries));
        state->unbindNotice = notice;
        fetchFonts(fontsOf(*entries), [state, entries, done] {
            QList<EditRibbonBaseModel> wrappers;
            wrappers.reserve(entries->size());
            for (const StoredEntry& entry : std::as_const(*entries))
                wrappers.append(*entry.wrapper);
            state->label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
            wrappers.clear();
            state->entries = asWritten(std::move(*entries));
            done(std::move(*state));
        });
    };
    const auto& token = TemplateTool::services().accessToken;
    ExcelTool::checkHasExcel(netSerice(), token ? token() : QString(), boundSpreadsheet(*entries),
                             [state, finish](ModelResult<QString> answer) {
        if (!answer.ok()) {
            // A failed download opens the label unbound, as when no file can be had.
            llog().e(QStringLiteral("spreadsheet of the label not had: ") + answer.error().message);
            finish(false, true);
            return;
        }
        const QString path = answer.value();
        if (path.isEmpty() || path == QLatin1String("0") || path == QLatin1String("1")) {
            finish(false, path == QLatin1String("1"));
            return;
        }
        ExcelTool::inOpenExcel(netSerice(), path, [state, finish](ModelResult<ExcelRibbonModel> excel) {
            if (!excel.ok()) {
                llog().e(QStringLiteral("spreadsheet of the label unreadable: ") + excel.error().message);
                finish(false, true);
                return;
            }
            state->excel = excel.value();
            finish(true, false);
        });
    });
}

void showEditor(const QString& localUUID, qint64 id)
{
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    editAllEditorBoardViewModelProvider().read()->tapShowEditor(localUUID, id);
}

void fetchAndOpen(qint64 id, bool isSystem, std::function<void(bool)> done)
{
    showLodingLocalize();
    NetServiceTemplate::getTemplateInfo(netSerice(), id, isSystem,
                                        [isSystem, done = std::move(done)](ModelResult<std::optional<TemplateModel>> got) {
                                            const auto answer = [&](bool opened) {
                                                if (done)
                                                    done(opened);
                                            };
                                            if (!got.ok() || !got.value()) {
                                                dismissDialog();
                                                return answer(false);
                                            }
                                            const TemplateModel label = *got.value();
                                            if (!TemplateTool::checkOpenTemplateMax(&label)) {
                                                dismissDialog();
                                                return answer(false);
                                            }
                                            dismissDialog();
                                            TemplateTool::openTemplate(isSystem, label);
                                            answer(true);
                                        });
}

} // namespace

namespace TemplateTool {

TemplateToolServices& services()
{
    static TemplateToolServices s{{}, defaultDownFont};
    return s;
}

bool checkOpenTemplateMax(const TemplateModel* templateModel)
{
    const std::shared_ptr<EditAllEditorBoardViewModel> workspace = editAllEditorBoardViewModelProvider().read();
    if (workspace->boards().size() < kMaxOpenTemplates)
        return true;
    if (templateModel && workspace->getLabelEditBoard(templateModel->localUUID, templateModel->id))
        return true;
    showToastLocalize(QStringLiteral("maxOpen5Template"));
    return false;
}

void openTemplate(bool asNew, const TemplateModel& model, bool addToLastOpen, std::function<void(bool)> done)
{
    const auto answer = [done](bool opened) {
        if (done)
            done(opened);
    };
    if (!checkOpenTemplateMax(&model))
        return answer(false);
    if (editAllEditorBoardViewModelProvider().read()->getLabelEditBoard(model.localUUID, model.id)) {
        showEditor(model.localUUID, model.id);
        return answer(true);
    }
    // Refused before the spreadsheet and the fonts are fetched for it, and before its elements
    // are read.
    StoredElementList list(model.ribbonData);
    const qsizetype elements = list.size();
    if (elements > EditAllEditorBoardViewModel::kMaxLabelElements) {
        llog().w(QStringLiteral("label not opened, too many elements: ") + QString::number(elements));
        const Localize* texts = Localize::current();
        showToastLocalize(texts ? texts->tips_labelTooLarge(elements, EditAllEditorBoardViewModel::kMaxLabelElements)
                                : QStringLiteral("tips_labelTooLarge"));
        return answer(false);
    }
    // A label whose element list does not read would open empty, and its next save would write
    // the empty list over the stored one: it is not opened, and its files stay as they are.
    if (!list.isList() && !model.ribbonData.isEmpty()) {
        llog().w(QStringLiteral("label not opened: ") + list.error());
        const Localize* texts = Localize::current();
        showToastLocalize(texts ? texts->tips_labelUnreadable(model.name) : QStringLiteral("tips_labelUnreadable"));
        return answer(false);
    }
    if (list.largestElementBytes() > StoredElementList::kMaxElementBytes) {
        llog().w(QStringLiteral("label not opened, an element is larger than the bound: ") + model.localDirectoryName);
        const Localize* texts = Localize::current();
        constexpr qsizetype megabytes = StoredElementList::kMaxElementBytes / (1024 * 1024);
        showToastLocalize(texts ? texts->tips_labelElementTooLarge(model.name, megabytes)
                                : QStringLiteral("tips_labelElementTooLarge"));
        return answer(false);
    }
    showLodingLocalize();
    prepare(model, list, [asNew, addToLastOpen, model, answer](Prepared prepared) {
        TemplateModel tab = prepared.label;
        if (asNew)
            tab.id = 0;
        if (tab.localUUID.isEmpty()) {
            tab.localUUID = RecordSupport::newUUID();
            tab.localTemplateID = model.id;
        }
        // Saving and deleting work inside this folder: only a name of our own making is kept.
        if (!tab.localDirectoryName.isEmpty() && !isLabelFolderName(tab.localDirectoryName)) {
            llog().w(QStringLiteral("label folder name refused: ") + tab.localDirectoryName);
            tab.localDirectoryName.clear();
        }
        const std::shared_ptr<EditAllEditorBoardViewModel> workspace = editAllEditorBoardViewModelProvider().read();
        // A tab opened from this label has saved it as another since (a print-history entry
        // becomes a label of the library): this tab gets an identity of its own, or the two
        // boards would share their holders and each save would write the other's work.
        if (!workspace->getLabelEditBoard(tab.localUUID) && workspace->boardOf(tab.localUUID))
            tab.localUUID = RecordSupport::newUUID();
        workspace->addEditorModel(tab, prepared.excel, std::move(prepared.entries));
        homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
        workspace->tapShowEditor(tab.localUUID);
        if (addToLastOpen && model.localShareID.isEmpty()) {
            TemplateModel recorded = prepared.label;
            recorded.id = model.id;
            recorded.localUUID = model.localUUID;
            recorded.localDirectoryName = tab.localDirectoryName;
            lastOpenViewModelProvider().read()->addTemplate(recorded);
        }
        dismissDialog();
        if (prepared.unbindNotice)
            showCustomDialog();
        answer(true);
    });
}

bool openLocalTemplateWithID(const QString& localDirectoryName)
{
    HiveTemplateModelEx store = hiveDB().templates();
    if (!store.checkHasTemplateModel(localDirectoryName))
        return false;
    const std::optional<TemplateModel> label = store.getTemplateModel(localDirectoryName);
    if (!label || !checkOpenTemplateMax(&*label))
        return false;
    openTemplate(false, *label);
    return true;
}

bool openLocalHistoryTemplateWithID(const QString& localDirectoryName)
{
    HiveTemplateHistoryModelEx store = hiveDB().templateHistory();
    if (!store.checkHasTemplateHistoryModel(localDirectoryName))
        return false;
    const std::optional<TemplateModel> label = store.getTemplateHistoryModel(localDirectoryName);
    if (!label || !checkOpenTemplateMax(&*label))
        return false;
    openTemplate(false, *label);
    return true;
}

void openNetTemplateWithID(qint64 id, std::function<void(bool)> done) { fetchAndOpen(id, true, std::move(done)); }

void openCloudTemplateWithID(qint64 id, std::function<void(bool)> done) { fetchAndOpen(id, false, std::move(done)); }

void checkTemplateExsit(bool isSystem, const QString& localDirectoryName, qint64 id, std::function<void(bool)> done)
{
    if (!localDirectoryName.isEmpty())
        return done(localTemplateExsit(localDirectoryName));
    if (isSystem)
        return netTemplateExsit(id, std::move(done));
    cloudTemplateExsit(id, std::move(done));
}

bool localTemplateExsit(const QString& localDirectoryName)
{
    return hiveDB().templates().checkHasTemplateModel(localDirectoryName);
}

void netTemplateExsit(qint64 id, std::function<void(bool)> done)
{
    NetServiceTemplate::getTemplateInfo(netSerice(), id, true, [done = std::move(done)](auto got) {
        done(got.ok() && got.value().has_value());
    });
}

void cloudTemplateExsit(qint64 id, std::function<void(bool)> done)
{
    NetServiceTemplate::getTemplateInfo(netSerice(), id, false, [done = std::move(done)](auto got) {
        done(got.ok() && got.value().has_value());
    });
}

QString getDeviceName(const QString& deviceModelName)
{
    const qsizetype comma = deviceModelName.indexOf(QLatin1Char(','));
    return comma < 0 ? deviceModelName : deviceModelName.left(comma);
}

} // namespace TemplateTool
