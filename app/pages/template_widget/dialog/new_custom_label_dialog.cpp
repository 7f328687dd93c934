/*
 * Edits a label's paper settings on a private document holder and hands the result to a callback
 * only when the user confirms. The form's fields call the setters, which write to the holder; its
 * watcher then either redraws just the outline or rebuilds the whole form from the new state.
 * Accepted lengths are also kept in m_width and m_height, which the size fields start from.
 * Confirming, closing and destruction all end in releaseWorking, after which most entry points do
 * nothing because the holder pointer is null.
 */
#include "pages/template_widget/dialog/new_custom_label_dialog.h"

#include "common/log/llog.h"
#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/ribbon_enum.h"
#include "pages/home/provider/printer_info_view_model.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/template_widget/dialog/custom_label_outline.h"
#include "pages/template_widget/dialog/system_label_dialog.h"
#include "pages/template_widget/model/print_paper.h"
#include "widget/app_button.h"
#include "widget/arrow_list_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/input/one_line_text_field.h"
#include "widget/input/text_controller.h"
#include "widget/overlay/app_overlay.h"
#include "widget/qty/input_num_widget.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QLabel* caption(const QString& key, QWidget* parent)
{
    auto* label = new QLabel(keyLookup(key) + QStringLiteral(":    "), parent);
    // The captions scale with the dialog and line up; a longer one (Russian) takes the room its
    // text needs.
    label->setFont(appTextStyle().font());
    label->setMinimumWidth(std::max(int(uiRatio(220)), label->sizeHint().width()));
    return label;
}

// Adds the row to the column at once and returns it, so the caller only appends the value widgets
// after the caption.
QHBoxLayout* row(QVBoxLayout* column, const QString& key, QWidget* parent)
{
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(caption(key, parent));
    column->addLayout(line);
    return line;
}

// Whole lengths lose their decimals and others keep one: 50 gives "50", 62.54 gives "62.5".
QString widthText(double mm)
{
    return mm == std::floor(mm) ? QString::number(qint64(mm)) : QString::number(mm, 'f', 1);
}

} // namespace

NewCustomLabelDialog::NewCustomLabelDialog(bool isNew, Done done, const TemplateModel& start, QWidget* parent)
    : QWidget(parent)
    , m_isNew(isNew)
    , m_done(std::move(done))
    , m_width(start.width)
    , m_height(start.height)
{
    m_key = start;
    // A label without a device takes the printer selected at the moment, so the form has a model
    // to look up paper kinds for.
    if (m_key.device.isEmpty())
        m_key.device = selectPrinterViewModelProvider().read()->getState().deviceName;
    // Its own localUUID: this holder is never the holder of an open label.
    m_key.localUUID = RecordSupport::newUUID();
    // The key must be complete before this read: releaseWorking removes the holder with the same
    // key.
    m_document = editTemplateViewModelProvider().read(m_key);
    // Owned by the dialog and not by the form, so the name's controller survives each rebuild of
    // the fields.
    m_name = new TextController(m_key.name, this);

    auto* body = new QWidget(this);
    auto* split = new QHBoxLayout(body);
    split->setContentsMargins(0, 0, 0, 0);
    split->setSpacing(0);
    m_form = new QWidget(body);
    m_form->setFixedWidth(int(uiRatio(580)));
    auto* divider = new QWidget(body);
    divider->setFixedWidth(int(uiRatio(2)));
    // A plain child widget doesn't paint its palette's window colour unless this is set, and the
    // divider would not show.
    divider->setAutoFillBackground(true);
    QPalette grey = divider->palette();
    grey.setColor(QPalette::Window, QColor(0xFFEBEBEB));
    divider->setPalette(grey);
    auto* outline = new CustomLabelOutline(body);
    outline->setMinimumSize(int(uiRatio(518)), int(uiRatio(600)));
    outline->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_preview = outline;
    split->addWidget(m_form, 0, Qt::AlignLeft);
    split->addWidget(divider);
    split->addWidget(outline, 1);

    PublicDialogArgs frame;
    frame.width = uiRatio(1100);
    frame.height = uiRatio(650);
    frame.dialogBgColor = Qt::white;
    // Closing drops the working copy without calling m_done, so the caller's label stays as it
    // was.
    frame.onTapClose = [this] {
        releaseWorking();
        closeOwnDialog(this);
    };
    auto* dialog = publicDialogWidget(body, isNew ? QStringLiteral("editor_customNewTemplate") : QStringLiteral("editor_templateSetting"),
                                      frame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(dialog);

    m_watch = m_document->watch([this](const TemplateModel& doc) {
        // A length or a name being typed keeps its field: a change of those alone redraws the outline.
        TemplateModel sameSize = doc;
        sameSize.width = m_built.width;
        sameSize.height = m_built.height;
        sameSize.name = m_built.name;
        // Size and name were masked with the values on show, so equality means nothing else
        // changed. Going from 60 to 70 mm wide lands here and the field keeps its cursor; a new
        // rotation differs and rebuilds the form.
        if (sameSize == m_built) {
            m_built = doc;
            static_cast<CustomLabelOutline*>(m_preview)->setLabel(m_document->getLabelSize(), QSizeF(doc.width, doc.height));
            return;
        }
        rebuildForm();
    });
    // The first form also sets m_built, the state that later notifications are compared with.
    rebuildForm();
}

NewCustomLabelDialog::~NewCustomLabelDialog()
{
    *m_alive = false;
    releaseWorking();
}

// Can be called repeatedly: the first call clears m_document and later ones return at once, as
// when the destructor runs after a confirm.
void NewCustomLabelDialog::releaseWorking()
{
    if (!m_document)
        return;
    // The subscription goes first, so that dropping the holder can't call back into the form.
    m_watch = {};
    m_document.reset();
    editTemplateViewModelProvider().remove(m_key);
}

// Once the holder is released this falls back to the starting label, not to the edits; confirm
// therefore reads its result before releasing.
TemplateModel NewCustomLabelDialog::working() const { return m_document ? m_document->getLastState() : m_key; }

// An empty code and the looked-up text for custom paper both count as custom. customLabelStart
// writes that same text, so its labels stay editable here.
bool NewCustomLabelDialog::hasRealPaperCode() const
{
    const QString code = working().paperCode;
    return !code.isEmpty() && code != keyLookup(QStringLiteral("papercodeCustom"));
}

// Returns whether the length was taken. A refused one leaves m_width and the document alone, so
// the outline keeps the last accepted size.
bool NewCustomLabelDialog::setWidth(double mm)
{
    // A field that loses the keyboard as the confirmed form closes still reports its entry: the
    // form's working copy has gone by then.
    if (!m_document)
        return false;
    if (!LabelLength::accept(mm)) {
        // The form stays as typed: the field brings its value into the range when the entry ends.
        showToastLocalize(keyLookup(QStringLiteral("editor_templateWidth")) + QStringLiteral(": 10 - 1000 mm"));
        return false;
    }
    // The document takes both lengths together, so the stored height goes along: with 60 x 40,
    // typing 70 passes 70 and 40.
    m_width = mm;
    m_document->updataLabelSize(m_width, m_height);
    return true;
}

// Follows the same rule as setWidth, with the stored width passed along.
bool NewCustomLabelDialog::setHeight(double mm)
{
    if (!m_document)
        return false;
    if (!LabelLength::accept(mm)) {
        // The form stays as typed: the field brings its value into the range when the entry ends.
        showToastLocalize(keyLookup(QStringLiteral("editor_templateHeight")) + QStringLiteral(": 10 - 1000 mm"));
        return false;
    }
    m_height = mm;
    m_document->updataLabelSize(m_width, m_height);
    return true;
}

// Runs for each change of the text. The watcher masks the name, so typing doesn't rebuild the
// field under the cursor.
void NewCustomLabelDialog::setName(const QString& name)
{
    if (!m_document)
        return;
    llog().d(name);
    TemplateModel next = working();
    next.name = name;
    m_document->updateModel(next);
}

// The watcher doesn't mask the rotation, so a change rebuilds the form and the highlight moves to
// the new arrow.
void NewCustomLabelDialog::setRotation(qint64 rotation)
{
    if (m_document)
        m_document->updatePrintRotation(rotation);
}

void NewCustomLabelDialog::setPaperType(qint64 paperType)
{
    TemplateModel next = working();
    next.paperType = paperType;
    m_document->updateModel(next);
}

void NewCustomLabelDialog::confirm()
{
    if (!m_document)
        return;
    llog().d(QStringLiteral("%1 x %2").arg(qint64(m_width)).arg(qint64(m_height)));
    // Must be read before releaseWorking, which drops the holder and the edits in it.
    TemplateModel result = m_document->getLastState();
    // One clock reading feeds all three stamps, so they name the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    result.createTime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    result.updateTime = result.createTime;
    result.updateTimeStamp = now.toMSecsSinceEpoch();
    releaseWorking();
    // The callback may close this dialog: nothing of it is used afterwards.
    const Done done = m_done;
    // The call goes through a local copy because closing the dialog can destroy m_done while the
    // callback is still running.
    if (done)
        done(result);
}

// With 60 x 40 in the form, picking the custom paper keeps 60 x 40, while picking a paper of 50 x
// 30 changes the form to 50 x 30. The typed name stays in both cases.
void NewCustomLabelDialog::takePaper(const TemplateModel& chosen)
{
    if (!m_document)
        return;
    const TemplateModel now = working();
    TemplateModel next = chosen;
    next.name = now.name;
    if (chosen.paperCode == keyLookup(QStringLiteral("papercodeCustom"))) {
        next.width = now.width;
        next.height = now.height;
    }
    // Set before the document is updated: the update can trigger rebuildForm, which fills the size
    // rows from these two members.
    m_width = next.width;
    m_height = next.height;
    m_document->updateModel(next);
}

// Builds all rows anew from the working copy, because the device decides the paper kinds offered
// and the paper code decides whether rows are fields or plain text.
void NewCustomLabelDialog::rebuildForm()
{
    if (!m_document)
        return;
    const TemplateModel doc = working();
    m_built = doc;
    const bool fixed = hasRealPaperCode();
    static_cast<CustomLabelOutline*>(m_preview)->setLabel(m_document->getLabelSize(), QSizeF(doc.width, doc.height));
    m_name->setText(doc.name);

    // Deletion is deferred because a rebuild can start inside a click handler of one of these very
    // widgets. It also leaves the child list unchanged while the loop walks it.
    for (QObject* child : m_form->children())
        if (child->isWidgetType())
            static_cast<QWidget*>(child)->deleteLater();
    // A widget accepts a new layout only after the old one is gone. Deleting it takes the nested
    // rows along, but not the widgets in them.
    delete m_form->layout();
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(int(uiRatio(40)), int(uiRatio(30)), int(uiRatio(20)), int(uiRatio(20)));
    column->setSpacing(int(uiRatio(18)));

    const std::shared_ptr<PrinterInfoViewModel> catalogue = printerInfoViewModelProvider().read();
    auto device = row(column, QStringLiteral("editor_templateDevice"), m_form);
    // The printer can be changed only in settings mode and only for custom paper; otherwise its
    // name is plain text.
    if (m_isNew || fixed) {
        auto* text = new QLabel(doc.device, m_form);
        text->setWordWrap(true);
        device->addWidget(text, 1);
    } else {
        std::vector<ArrowListModel> rows;
        // The local models stand in as long as the main list is empty.
        const QList<PrinterInfoModel> models = catalogue->models().isEmpty() ? catalogue->localModels() : catalogue->models();
        for (const PrinterInfoModel& model : models)
            rows.push_back({1, model.deviceName, std::nullopt});
        device->addWidget(bttonArrowListWidget(
            rows, [this](int, const QString& name) { m_document->updataDevice(name); }, doc.device, uiRatio(250), {},
            m_form));
        device->addStretch();
    }

    auto name = row(column, QStringLiteral("editor_templateName"), m_form);
    OneLineTextFieldArgs nameArgs;
    nameArgs.width = uiRatio(250);
    nameArgs.onChanged = [this](const QString& text) { setName(text); };
    nameArgs.onSubmitted = [this](const QString& text) { setName(text); };
    name->addWidget(new OneLineTextField(QColor(0xFFD0D0D0), m_name, uiRatio(40), nameArgs, m_form));
    name->addStretch();

    if (!m_isNew) {
        auto* line = new QHBoxLayout;
        // Matches the captions' minimum width, so the button lines up with the fields above it.
        line->addSpacing(int(uiRatio(220)));
        AppButtonArgs change;
        change.title = QStringLiteral("change");
        change.height = uiRatio(40);
        change.titleColor = Qt::white;
        const double textWidth = QFontMetricsF(appTextStyle().font()).horizontalAdvance(keyLookup(change.title));
        // The button follows its translated title up to a limit: unscaled, a text 60 wide gives
        // 90, and one of 240 stops at 250.
        change.width = std::min(textWidth + uiRatio(30), uiRatio(250));
        // The picker can still be open when this dialog is gone. The weak pointer lets its
        // callback find that out before it touches the dialog.
        std::weak_ptr<bool> alive = m_alive;
        change.onTap = [this, alive] {
            showPaperCodeSelect([this, alive](const TemplateModel& chosen) {
                if (!alive.expired() && *alive.lock())
                    takePaper(chosen);
            });
        };
        auto* button = new AppButton(change, m_form);
        button->setObjectName(QStringLiteral("changePaper"));
        line->addWidget(button);
        line->addStretch();
        column->addLayout(line);
    }

    auto paper = row(column, QStringLiteral("editor_templatePaper"), m_form);
    // Looked up by the working copy's device, so choosing another printer changes the kinds
    // offered at the next rebuild.
    const std::optional<PrinterInfoModel> model = catalogue->getPrinterInfoModel(doc.device);
    const QList<PrintPaper> kinds = PrintPaperEx::offered(model ? std::optional(model->paperType) : std::nullopt);
    const std::optional<PrintPaper> current = PrintPaperEx::fromValue(doc.paperType);
    const QString currentName = current ? PrintPaperEx::nameKey(*current) : QString();
    // A model whose codes name no known kind offers nothing to choose: the row shows the kind.
    if (fixed || kinds.size() <= 1) {
        paper->addWidget(new QLabel(keyLookup(currentName), m_form), 1);
    } else {
        std::vector<ArrowListModel> rows;
        for (PrintPaper kind : kinds)
            rows.push_back({1, PrintPaperEx::nameKey(kind), std::nullopt});
        ArrowListButtonArgs args;
        args.listWidth = uiRatio(250);
        paper->addWidget(bttonArrowListWidget(
            rows,
            [this, kinds](int index, const QString&) {
                // The list is captured by value, since the local one is gone by the time the user
                // picks; an index outside it is ignored.
                if (index >= 0 && index < kinds.size())
                    setPaperType(qint64(kinds.at(index)));
            },
            currentName,
            uiRatio(250), args, m_form));
        paper->addStretch();
    }

    const auto sizeRow = [&](const QString& key, double value, bool isWidth) {
        auto line = row(column, key, m_form);
        if (fixed) {
            const QString text = isWidth ? widthText(value) : QString::number(qint64(value));
            line->addWidget(new QLabel(text + QStringLiteral(" mm "), m_form), 1);
            return;
        }
        // Used for steps and finished entries, where a length out of range shows the message; the
        // typing handler below drops such a value silently.
        const auto apply = [this, isWidth](QtyValue v) { isWidth ? setWidth(v.toDouble()) : setHeight(v.toDouble()); };
        // A number on its way to a length in the range ("6" before "60") is taken once it is in it;
        // the finished entry arrives in the range.
        const auto typing = [this, isWidth](QtyValue v) {
            if (LabelLength::accept(v.toDouble()))
                isWidth ? setWidth(v.toDouble()) : setHeight(v.toDouble());
        };
        InputNumArgs args;
        args.canDecimal = true;
        args.borderColor = QColor(0xFFD0D0D0);
        args.onQtyUpChanged = apply;
        args.onQtyDownChanged = apply;
        auto* input = inputNumWiget(
            QtyValue(value), QtyValue(LabelLength::kMaxMM), QtyValue(LabelLength::kMinMM),
            [apply](std::optional<QtyValue> v) {
                if (v)
                    apply(*v);
            },
            typing, [apply](std::optional<QtyValue> v) {
                if (v)
                    apply(*v);
            },
            uiRatio(160), QtyValue(1), args, m_form);
        input->setObjectName(isWidth ? QStringLiteral("widthInput") : QStringLiteral("heightInput"));
        line->addWidget(input);
        line->addWidget(new QLabel(QStringLiteral("   mm"), m_form));
        line->addStretch();
    };
    // Taken from the last accepted lengths, so a rebuild caused by another field doesn't bring
    // back a refused entry.
    sizeRow(QStringLiteral("editor_templateWidth"), m_width, true);
    sizeRow(QStringLiteral("editor_templateHeight"), m_height, false);

    auto direction = row(column, QStringLiteral("editor_templateCableRotation"), m_form);
    struct Segment {
        PrintRotation rotation;
        const char* arrow;
    };
    const Segment segments[] = {{PrintRotation::up, "↑"}, {PrintRotation::down, "↓"}, {PrintRotation::left, "←"},
                                {PrintRotation::right, "→"}};
    for (const Segment& s : segments) {
        const bool on = doc.rotation == qint64(s.rotation);
        // With a system label's paper only the current direction is shown, as a disabled button.
        if (fixed && !on)
            continue;
        AppButtonArgs args;
        args.title = QString::fromUtf8(s.arrow);
        args.width = uiRatio(50);
        args.height = uiRatio(36);
        args.bgColor = on ? QColor(0xFF2F80ED) : QColor(0xFFF0F0F0);
        args.titleColor = on ? Qt::white : Qt::black;
        args.fontSize = uiRatio(18);
        args.isEnable = !fixed;
        const qint64 value = qint64(s.rotation);
        args.onTap = [this, value] { setRotation(value); };
        auto* button = new AppButton(args, m_form);
        button->setObjectName(QStringLiteral("rotation%1").arg(value));
        direction->addWidget(button);
    }
    direction->addStretch();

    column->addStretch();
    AppButtonArgs main;
    main.title = m_isNew ? QStringLiteral("button_create") : QStringLiteral("button_save");
    main.width = uiRatio(240);
    main.height = uiRatio(44);
    main.titleColor = Qt::white;
    main.onTap = [this] { confirm(); };
    auto* button = new AppButton(main, m_form);
    button->setObjectName(QStringLiteral("confirmButton"));
    column->addWidget(button, 0, Qt::AlignHCenter);
}
