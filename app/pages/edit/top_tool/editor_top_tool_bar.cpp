/*
 * Builds the bar in one pass and keeps it in step with the open label. The label buttons and the
 * switches are made once; the buttons that act on the selection are made anew by
 * rebuildElementGroup(), which runs when the selection, the element list or the undo record
 * reports a change. Each tool button goes through addButton(), which files it in m_buttons for
 * button() and isEnabled(). Handlers read the selection at the moment of the tap and pass the work
 * to the element list, to EditorBoardActions or to an optional service. Confirmed label settings
 * come back through applyLabelSettings().
 */
#include "pages/edit/top_tool/editor_top_tool_bar.h"

#include "common/color/app_colors.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/provider/board/edit_grid_label_show.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/top_tool/editor_spreadsheet_box.h"
#include "pages/edit/top_tool/editor_top_tool_rules.h"
#include "pages/edit/top_tool/hover_menu_bar.h"
#include "widget/app_text_style.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/views/switch_button.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QVBoxLayout>

namespace {

QWidget* verticalLine(QWidget* parent)
{
    auto* line = new QWidget(parent);
    // int() would cut a scaled width below 1 down to 0 and the line would vanish, hence the floor
    // of one pixel.
    line->setFixedSize(std::max(1, int(uiRatio(1))), int(uiRatio(48)));
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kBoardColor));
    line->setPalette(palette);
    return line;
}

QString icon(const char* name)
{
    return QStringLiteral("assets/icons/") + QLatin1String(name) + QStringLiteral("@2x.png");
}

} // namespace

EditorTopToolBar::EditorTopToolBar(EditorBoard& board, std::shared_ptr<EditorBoardActions> actions)
    : QWidget(board.topBar())
    , m_board(board)
    , m_actions(std::move(actions))
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    QLayout* fill = board.topBar()->layout();
    if (!fill) {
        fill = new QHBoxLayout(board.topBar());
        fill->setContentsMargins(0, 0, 0, 0);
    }
    fill->addWidget(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(uiRatio(15)), 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(labelGroup());
    row->addSpacing(int(uiRatio(20)));
    row->addWidget(verticalLine(this));
    row->addSpacing(int(uiRatio(10)));
    // The group holds its place in the row while still empty; rebuildElementGroup() fills it later
    // and casts its layout to QHBoxLayout, so the layout type must stay.
    m_elementGroup = new QWidget(this);
    new QHBoxLayout(m_elementGroup);
    m_elementGroup->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_elementGroup);
    row->addSpacing(int(uiRatio(20)));
    row->addWidget(verticalLine(this));
    row->addSpacing(int(uiRatio(30)));
    row->addWidget(switches());
    row->addWidget(verticalLine(this));
    const EditorBoardServices& services = m_actions->services();
    // No box is made when the service is unset or returns null, since the box uses the navigator
    // without a test; m_spreadsheetBox then stays null.
    if (services.rowNavigator) {
        if (QWidget* navigator = services.rowNavigator()) {
            m_spreadsheetBox = new EditorSpreadsheetBox(m_board.model()->allRibbonProvider, navigator, services.excelMenu, this);
            row->addWidget(m_spreadsheetBox);
        }
    }
    row->addStretch();

    const auto& model = m_board.model();
    // The sources watched below share one callback that ignores its argument and reads the current
    // state afresh. The undo record is watched only if the list has one by now.
    auto rebuild = [this](const auto&) { rebuildElementGroup(); };
    m_watches.push_back(model->tapRibbonProvider->watch(rebuild));
    m_watches.push_back(model->allRibbonProvider->watch(rebuild));
    model->allRibbonProvider->getLastState();
    if (model->allRibbonProvider->recordProvider)
        m_watches.push_back(model->allRibbonProvider->recordProvider->watch(rebuild));
    rebuildElementGroup();
}

// Null for a button that is not built. Pointers to the element buttons hold only until the next
// rebuild, which replaces those widgets.
TopMenuToolBtn* EditorTopToolBar::button(Button which) const
{
    const auto it = m_buttons.find(which);
    return it == m_buttons.end() ? nullptr : it->second.button;
}

bool EditorTopToolBar::isEnabled(Button which) const
{
    const auto it = m_buttons.find(which);
    return it != m_buttons.end() && it->second.enabled;
}

// A disabled button gets an empty handler, whatever `onTap` holds. The enabled state is fixed at
// creation, so changing it means making a new button; the new entry then replaces the old one in
// m_buttons.
TopMenuToolBtn* EditorTopToolBar::addButton(QHBoxLayout* row, Button which, const QString& iconAsset, const QString& key,
                                            const QString& keyPiece, bool enabled, std::function<void()> onTap)
{
    TopMenuToolBtnArgs args;
    args.enable = enabled;
    args.moreTips = keyPiece.isEmpty() ? QString() : EditorTopToolRules::shortcutTip(keyPiece);
    args.needTips = which != Button::SaveAs;
    auto* button = topMenuToolBtn(iconAsset, enabled ? std::move(onTap) : std::function<void()>(), key, std::move(args),
                                  row->parentWidget());
    row->addWidget(button);
    m_buttons[which] = {button, enabled};
    return button;
}

QWidget* EditorTopToolBar::labelGroup()
{
    auto* group = new QWidget(this);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    const EditorBoardServices& services = m_actions->services();
    // The save, export and print handlers hold the actions weakly, so a tap after the actions are
    // gone does nothing and no button keeps them alive.
    std::weak_ptr<EditorBoardActions> actions = m_actions;
    addButton(row, Button::New, icon("menubar_new"), QStringLiteral("eidtor_toolNewTemolate"), QStringLiteral("+N)"), true,
              services.newLabel);
    addButton(row, Button::Save, icon("menubar_save"), QStringLiteral("eidtor_toolSave"), QStringLiteral("+S)"), true,
              [actions] {
                  if (const auto self = actions.lock())
                      self->saveTemplate(lowerCaptureFlag(), raiseCaptureFlag());
              });

    // Save as: the button does nothing itself; the menu over it opens on hover.
    auto* saveAsBox = new QWidget(group);
    saveAsBox->setFixedSize(int(uiRatio(70)), int(uiRatio(80)));
    auto* saveAsRow = new QHBoxLayout(saveAsBox);
    saveAsRow->setContentsMargins(0, 0, 0, 0);
    addButton(saveAsRow, Button::SaveAs, icon("menubar_save_as"), QStringLiteral("eidtor_toolSaveOther"), {}, true, {});
    m_saveAsMenu = new HoverMenuBar(saveAsBox);
    // The menu bar starts 30 down in a box 80 high and a child is clipped to its parent, so about
    // the lower 50 units react to the pointer.
    m_saveAsMenu->setGeometry(0, int(uiRatio(30)), int(uiRatio(70)), int(uiRatio(80)));
    m_saveAsMenu->addEntry(QStringLiteral("saveAsNewTemplate"), [actions] {
        if (const auto self = actions.lock())
            self->saveAsNewTemplate();
    });
    m_saveAsMenu->addEntry(QStringLiteral("saveAsPNG"), [actions] {
        if (const auto self = actions.lock())
            self->saveAsImage(false);
    });
    m_saveAsMenu->addEntry(QStringLiteral("saveAsJPG"), [actions] {
        if (const auto self = actions.lock())
            self->saveAsImage(true);
    });
    m_saveAsMenu->addEntry(QStringLiteral("saveAsPDF"), [actions] {
        if (const auto self = actions.lock())
            self->saveAsPDF();
    });
    row->addWidget(saveAsBox);

    addButton(row, Button::Print, icon("menubar_print"), QStringLiteral("eidtor_toolPrint"), QStringLiteral("+P)"), true,
              [actions] {
                  if (const auto self = actions.lock())
                      self->printTemplate();
              });
    addButton(row, Button::LabelSettings, icon("menubar_setting"), QStringLiteral("eidtor_toolLabeSet"), {}, true,
              [this] {
                  const EditorBoardServices& services = m_actions->services();
                  // The dialog answers later; the bar may have gone with its tab by then.
                  QPointer<EditorTopToolBar> self = this;
                  if (services.labelSettings)
                      services.labelSettings(m_board.model()->getLastState(), [self](const TemplateModel& edited) {
                          if (self)
                              self->applyLabelSettings(edited);
                      });
              });
    return group;
}

QWidget* EditorTopToolBar::switches()
{
    auto* box = new QWidget(this);
    const QFont font = appTextStyle().font();
    const QFontMetrics metrics(font);
    const auto textWidth = [&](const QString& key) { return std::min(double(metrics.horizontalAdvance(kitText(key))), uiRatio(300)); };
    // The wider caption plus 60, but at least 200. At a ratio of 1, captions of 90 and 120 give
    // 180 and so 200; a caption of 500 counts as 300 and gives 360.
    const double width = std::max(std::max(textWidth(QStringLiteral("eidtor_toolAlignedLine")),
                                           textWidth(QStringLiteral("eidtor_toolGridLine")))
                                      + uiRatio(60),
                                  uiRatio(200));
    box->setFixedSize(int(width), int(kTopToolHeight()));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto addRow = [&](const QString& key, SwitchButton* toggle) {
        auto* row = new QHBoxLayout;
        auto* caption = new QLabel(kitText(key), box);
        caption->setFont(font);
        onLanguageChanged(caption, [caption, key] { caption->setText(kitText(key)); });
        row->addWidget(caption);
        row->addStretch();
        row->addWidget(toggle);
        column->addLayout(row, 1);
    };

    const EditorBoardServices& services = m_actions->services();
    // The new value from the switch is ignored. The service is asked for the current state and
    // told the opposite, then asked again, so the switch shows what the service holds even if
    // openAlign is unset or leaves the state as it was.
    m_guides = switchButton(
        [this](bool) {
            const EditorBoardServices& services = m_actions->services();
            const bool enabled = services.guidesEnabled && services.guidesEnabled();
            if (services.openAlign)
                services.openAlign(!enabled);
            m_guides->setValue(services.guidesEnabled ? services.guidesEnabled() : false);
        },
        services.guidesEnabled && services.guidesEnabled(), box);
    addRow(QStringLiteral("eidtor_toolAlignedLine"), m_guides);

    const QString localUUID = m_board.model()->getLastState().localUUID;
    // The grid state lives in a provider keyed by localUUID. A tap only toggles the provider; the
    // watch below then moves the switch, so a change made elsewhere shows here too.
    m_grid = switchButton([localUUID](bool) { editGridLabelShowProvider().read(localUUID)->toggle(); },
                          editGridLabelShowProvider().read(localUUID)->state(), box);
    addRow(QStringLiteral("eidtor_toolGridLine"), m_grid);
    m_watches.push_back(editGridLabelShowProvider().watch(localUUID, [this](const bool& shown) { m_grid->setValue(shown); }));
    return box;
}

// Handlers call this at the tap instead of storing tags, because the buttons may outlive the
// selection they were built for.
QList<int> EditorTopToolBar::selectedTags() const
{
    QList<int> tags;
    for (const RibbonTag& tag : m_board.model()->tapRibbonProvider->getTapRibbosTagModel())
        tags.append(tag.tag);
    return tags;
}

// Works out what the element buttons should show, compares it with what they show now, and
// replaces all seven only on a difference. Moving the selection from one unlocked image to
// another, with undo and redo unchanged, gives the same values, so the old buttons stay; they
// still act on the new selection because their handlers ask for it at the tap.
void EditorTopToolBar::rebuildElementGroup()
{
    const auto& model = m_board.model();
    const std::shared_ptr<EditAllRibbon> list = model->allRibbonProvider;
    const QList<RibbonTag> selection = model->tapRibbonProvider->getTapRibbosTagModel();
    const bool any = !selection.isEmpty();
    // The selected elements looked up in one pass, not one search of the list per element.
    QSet<int> locked;
    if (any) {
        for (const auto& view : list->getAllRibbonWidget(selectedTags()))
            if (view->localtionViewModel()->state().isLock)
                locked.insert(view->tag());
    }
    const QString lockKey = EditorTopToolRules::lockTitleKey(selection, [&locked](int tag) { return locked.contains(tag); });
    const std::shared_ptr<EditRecord> record = list->recordProvider;
    // The Mirror handler calls mirrorRibbon without testing it; this condition keeps the button
    // disabled while the service is unset.
    const bool mirror = EditorTopToolRules::canMirror(selection) && bool(m_actions->services().mirrorRibbon);
    // Each value that changes a button's look or effect has to be in here, or a change of it would
    // not reach the bar.
    const ElementGroupShown shown{any, mirror, record && record->hasUndo(), record && record->hasRedo(), lockKey};
    // Every step of an edit tells the bar; the buttons are made anew only when one of them
    // changes, not once for each of the many elements an undo or a move touches.
    if (m_elementGroupShown == shown && m_buttons.contains(Button::Copy))
        return;
    m_elementGroupShown = shown;
    // The old buttons may be in the middle of their own tap: they go once it has returned.
    for (Button which : {Button::Copy, Button::Lock, Button::Rotate, Button::Mirror, Button::Delete, Button::Undo,
                         Button::Redo}) {
        // The buttons named in this loop have to match those added below: one left out would stay
        // in the row beside its replacement.
        const auto it = m_buttons.find(which);
        if (it == m_buttons.end())
            continue;
        // Hidden at once so the layout gives it no room while it waits for deletion.
        it->second.button->hide();
        it->second.button->deleteLater();
        m_buttons.erase(it);
    }
    auto* row = static_cast<QHBoxLayout*>(m_elementGroup->layout());
    m_lockKey = lockKey;

    addButton(row, Button::Copy, icon("menubar_cope"), QStringLiteral("eidtor_toolCopy"), QStringLiteral("+C)"), any,
              [this, list] { list->copyRibbon(selectedTags()); });
    addButton(row, Button::Lock, icon("menubar_locking"), m_lockKey, QStringLiteral("+L)"), any,
              [this, list] { list->lockRibbon(selectedTags()); });
    addButton(row, Button::Rotate, icon("menubar_rotation"), QStringLiteral("eidtor_toolRotation"), QStringLiteral("+T)"),
              any, [this, list] { list->rotateRrbbon(selectedTags()); });
    // The tags are taken at the tap, so a selection change during the delay does not alter what is
    // mirrored. The delayed part uses no member of the bar, which may be gone by then.
    addButton(row, Button::Mirror, icon("menubar_mirror"), QStringLiteral("eidtor_toolMirror"), {}, mirror, [this, list] {
        showLodingLocalize();
        const QList<int> tags = selectedTags();
        std::weak_ptr<EditorBoardActions> actions = m_actions;
        appClock().schedule(300, [actions, list, tags] {
            const auto self = actions.lock();
            if (!self) {
                // The loading overlay opened at the tap has to be closed on this path too, as no
                // `done` callback will run.
                dismissDialog();
                return;
            }
            self->services().mirrorRibbon(*list, tags, [] { dismissDialog(); });
        });
    });
    addButton(row, Button::Delete, icon("menubar_delete"), QStringLiteral("eidtor_toolDelete"),
              QStringLiteral("+Backspace)"), any, [this, list] {
                  // The types are collected before the delete, while the tags can still be looked
                  // up; a tag without a model adds nothing. Two deleted elements of the same type
                  // give two entries.
                  const QList<int> tags = selectedTags();
                  QList<RibbonType> types;
                  for (int tag : tags) {
                      if (const auto wrapper = list->getTapRibbonModel(tag))
                          types.append(RibbonEnum::ribbonTypeFromValue(wrapper->type));
                  }
                  list->deleteRibbon(tags);
                  if (m_actions->services().checkNeedUnbindExcel)
                      m_actions->services().checkNeedUnbindExcel(types);
              });
    // Undo and redo go back to the first data row after their step; without an index provider only
    // the step happens.
    const auto toFirstRow = [model] {
        if (model->excelIndexProvider)
            model->excelIndexProvider->indexFirst();
    };
    addButton(row, Button::Undo, icon("menubar_undo"), QStringLiteral("eidtor_toolUndo"), QStringLiteral("+Z)"),
              shown.undo, [list, toFirstRow] {
                  list->undoRecord();
                  toFirstRow();
              });
    addButton(row, Button::Redo, icon("menubar_redo"), QStringLiteral("eidtor_toolRedo"), QStringLiteral("+Y)"),
              shown.redo, [list, toFirstRow] {
                  list->redoRecord();
                  toFirstRow();
              });
}

void EditorTopToolBar::applyLabelSettings(const TemplateModel& edited)
{
    const auto& model = m_board.model();
    const std::shared_ptr<EditTemplateViewModel> document = model->templateViewModelProvider;
    // The merged label goes in first, so zoom and fit work on the new size; getLabelBgRect() is
    // read after both, and the elements are placed by that rectangle.
    document->updateModel(EditorTopToolRules::withLabelSettings(document->getLastState(), edited));
    EditorBoardEX::setNewZoomAnPosition(m_board.holders());
    EditorBoardEX::autoFitSize(m_board.holders());
    model->allRibbonProvider->updateRibbonLocation(document->getLabelBgRect());
    if (EditAllEditorBoardViewModel* workspace = m_actions->services().workspace)
        workspace->refreshUI();
    model->allRibbonProvider->getLastState();
    if (model->allRibbonProvider->recordProvider)
        model->allRibbonProvider->recordProvider->isChanged = true;
}
