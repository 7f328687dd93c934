/*
 * Shows the language and category fields for system labels and hands the chosen settings over on
 * OK. A choice goes to the shared settings holder, whose watch copies the new state into the
 * dialog's own settings and refreshes the fields. The category list has a separate watch, which
 * rebuilds the whole body for its loading, failed and loaded states. A rebuild is put off while
 * the category menu is open, because it deletes the button that opened the menu.
 */
#include "pages/share_template/widget/designer_setting_dialog.h"

#include "common/color/app_colors.h"
#include "l10n/lang_type.h"
#include "manager/screen/screen_manage.h"
#include "pages/share_template/provider/designer_category_view_model.h"
#include "widget/arrow_list_button.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/views/null_box_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

const QString kChoose = QStringLiteral("请选择");

QLabel* rowTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text + QStringLiteral(":"), parent);
    QFont font = label->font();
    font.setPixelSize(int(uiRatio(20)));
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

DesignerSettingContent::DesignerSettingContent(QWidget* parent)
    : QWidget(parent), m_types(designerSystemTypeVMProvider().read())
{
    // Leaves room for the dialog's frame: 600 - 80 = 520 wide and 400 - 190 = 210 high, before
    // scaling.
    setFixedSize(int(uiRatio(DesignerSettingContent::kDialogW - 80)), int(uiRatio(DesignerSettingContent::kDialogH - 190)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    *m_settings = m_types->state();
    // The fields change in place: a field may be the one whose click is being answered.
    m_typesWatch = m_types->watch([this](const designer::NewSizeModel& s) {
        *m_settings = s;
        refreshChoices();
    });
    // While the menu is open its click handler is still running, so the change is only noted here
    // and the handler asks for the rebuild afterwards.
    m_categoriesWatch = designerCategoryViewModelProvider().watch([this](const DesignerCategoryState&) {
        if (m_menuOpen)
            m_rebuildAfterMenu = true;
        else
            rebuild();
    });
    rebuild();
}

QWidget* DesignerSettingContent::makeLanguageField()
{
    std::vector<ArrowListModel> rows;
    const QList<LangType> languages = getAllLang();
    for (LangType lang : languages)
        rows.push_back({1, langName(lang), std::nullopt});
    // The handler keeps its own copy of the languages the rows were made from, so a row index
    // names the same language, and it holds the settings holder rather than this widget. Indexes
    // outside the list are ignored.
    return bttonArrowListWidget(
        rows,
        [types = m_types, languages](int index, const QString&) {
            if (index >= 0 && index < languages.size())
                types->updateLang(langHeaderCode(languages[index]), langName(languages[index]));
        },
        m_settings->langStr.isEmpty() ? kChoose : m_settings->langStr, uiRatio(250), {}, m_body);
}

// The category button only gets a new text, while the language field is made anew with the chosen
// name. In the loading and failed states both fields are null and nothing happens.
void DesignerSettingContent::refreshChoices()
{
    if (m_category)
        m_category->setText(categoryText(*m_settings));
    if (!m_language || !m_grid)
        return;
    QWidget* fresh = makeLanguageField();
    m_grid->replaceWidget(m_language, fresh);
    m_language->hide();
    // Hidden at once but deleted later, since this may run inside the old field's own click.
    m_language->deleteLater();
    m_language = fresh;
}

// With the names A and B the text is six spaces and "A, B"; with none it is six spaces and the
// prompt to choose.
QString DesignerSettingContent::categoryText(const designer::NewSizeModel& settings)
{
    QStringList names;
    for (const auto& [id, name] : settings.templateTypeMap)
        names.append(name);
    return QStringLiteral("      ") + (names.isEmpty() ? kChoose : names.join(QStringLiteral(", ")));
}

void DesignerSettingContent::rebuild()
{
    // Deletes the fields and the grid along with the body. The pointers to them are cleared before
    // the early returns below, so that refreshChoices does not touch deleted widgets.
    delete m_body;
    m_category = nullptr;
    m_language = nullptr;
    m_grid = nullptr;
    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    const DesignerCategoryState categories = designerCategoryViewModelProvider().read()->state();
    auto* box = new QVBoxLayout(m_body);
    if (categories.loading) {
        box->addWidget(loadingBoxWidget(QStringLiteral("loding"), m_body), 0, Qt::AlignCenter);
        return;
    }
    if (categories.failed) {
        box->addWidget(new QLabel(QStringLiteral("请求失败请重试"), m_body), 0, Qt::AlignCenter);
        return;
    }
    auto* grid = new QGridLayout;
    m_grid = grid;
    grid->setHorizontalSpacing(int(uiRatio(10)));
    grid->setVerticalSpacing(int(uiRatio(20)));
    grid->addWidget(rowTitle(QStringLiteral("语言"), m_body), 0, 0);
    m_language = makeLanguageField();
    grid->addWidget(m_language, 0, 1, Qt::AlignLeft);

    grid->addWidget(rowTitle(QStringLiteral("分类"), m_body), 1, 0);
    m_category = new QPushButton(categoryText(*m_settings), m_body);
    m_category->setFixedSize(int(uiRatio(250)), int(uiRatio(50)));
    m_category->setStyleSheet(QStringLiteral("text-align: left; background: white; border: 1px solid #D9D9D9; border-radius: 4px;"));
    connect(m_category, &QPushButton::clicked, this, [this] {
        const QPoint below = m_category->mapToGlobal(QPoint(0, m_category->height() + int(uiRatio(10))));
        // Made on each click, so the highlighted rows match the settings at that moment.
        std::unique_ptr<QMenu> menu = makeTypeMenu();
        m_menuOpen = true;
        // Blocks in an event loop of its own until the menu closes; the watches can fire
        // meanwhile, which is why the flag is set around it.
        menu->exec(below);
        m_menuOpen = false;
        // Clears the note and queues the rebuild: run directly, it would delete the button whose
        // clicked signal is still being handled.
        if (std::exchange(m_rebuildAfterMenu, false))
            QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
    grid->addWidget(m_category, 1, 1, Qt::AlignLeft);
    box->addStretch();
    box->addLayout(grid);
    box->addStretch();
}

// Turns the category tree into nested menus. The caller owns the returned menu, which in turn owns
// its submenus and actions.
std::unique_ptr<QMenu> DesignerSettingContent::makeTypeMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->setMaximumSize(int(uiRatio(400)), int(uiRatio(600)));
    const QList<CategoryModel> types = designerCategoryViewModelProvider().read()->state().types;
    // Captures itself by reference in order to recurse, which holds because it is called only
    // before this function returns.
    std::function<void(QMenu*, const QList<CategoryModel>&)> fill = [&](QMenu* into, const QList<CategoryModel>& list) {
        for (const CategoryModel& type : list) {
            // A category with children becomes a submenu and cannot be chosen itself; only the
            // leaves are selectable.
            if (!type.children.isEmpty()) {
                fill(into->addMenu(type.name), type.children);
                continue;
            }
            auto* row = new QLabel(type.name);
            row->setToolTip(type.name);
            row->setMinimumWidth(int(uiRatio(150)));
            row->setFixedSize(int(uiRatio(200)), int(uiRatio(50)));
            row->setContentsMargins(int(uiRatio(10)), 0, 0, 0);
            const bool chosen = m_settings->contains(type.id);
            row->setStyleSheet(QStringLiteral("color: %1;").arg(chosen ? QColor(kThemeColor).name() : QStringLiteral("black")));
            auto* action = new QWidgetAction(into);
            // The action takes ownership of the label, so the label goes with the menu.
            action->setDefaultWidget(row);
            action->setText(type.name);
            // The id and name are copied, since the category list is gone by the time a row is
            // clicked.
            connect(action, &QAction::triggered, into, [types = m_types, id = type.id, name = type.name] {
                types->updateTemplateType(id, name);
            });
            into->addAction(action);
        }
    };
    fill(menu.get(), types);
    return menu;
}

void showSystemSettingDialog(std::function<void(const designer::NewSizeModel&)> onOK)
{
    auto* content = new DesignerSettingContent;
    CustomDialogArgs args;
    args.title = QStringLiteral("生成系统模板-设置");
    args.width = uiRatio(DesignerSettingContent::kDialogW);
    args.height = uiRatio(DesignerSettingContent::kDialogH);
    args.contentWidget = content;
    args.tag = QString::fromLatin1(kDesignerSettingDialogTag);
    // Shares the settings object instead of copying its values. The dialog overwrites that object
    // in place on each change, so OK reads the latest choice even when the content widget no
    // longer exists.
    args.onOK = [settings = content->settings(), onOK = std::move(onOK)] {
        if (onOK)
            onOK(*settings);
    };
    customDialog(std::move(args));
}
