/*
 * Lays out the settings rows and ties each to its action. rebuild() makes the whole list anew,
 * first from the constructor and then at each language change, so the row and label pointers hold
 * only until the next rebuild. The cache size comes from its provider: the watch set in rebuild()
 * calls showCacheSize(), and cleanCache() empties the folder and later invalidates the provider to
 * have it counted again. The two free functions at the end open the dialog and the store page.
 */
#include "pages/setting/setting_dialog.h"

#include "common/clock/timer.h"
#include "env/env.h"
#include "l10n/app_lang.h"
#include "l10n/lang_type.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/provider/package_data_view_model.h"
#include "pages/setting/about_me_dialog.h"
#include "pages/setting/backup/backup_dialog.h"
#include "pages/setting/cache_size_provider.h"
#include "pages/setting/shortcut/shortcutkeys_dialog.h"
#include "pages/setting/version/show_version.h"
#include "tool/file/file_tool.h"
#include "tool/file/file_tool_ex.h"
#include "widget/app_text_style.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/drop_down_list.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/tile_widget.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr QRgb kRightTextColor = 0xFFBFBFBF;

// Takes design units and scales them itself, so callers pass plain numbers. The colour goes in
// through the style sheet because font() hands over the font alone, without the colour of the text
// style.
QLabel* rightText(double width, double height)
{
    auto* label = new QLabel;
    // On the right whatever the text's direction (a language's own name may be right to left),
    // as the rest of the dialog is laid out left to right.
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    label->setFixedSize(qRound(uiRatio(width)), qRound(uiRatio(height)));
    label->setFont(appTextStyle({.color = kRightTextColor, .fontSize = uiRatio(14)}).font());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(kRightTextColor).name()));
    return label;
}

// A row's picture: its icon, or the forward chevron of rows that open a page.
class RowIcon : public QWidget {
public:
    explicit RowIcon(const QString& asset = {})
        : m_asset(asset)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A fifth of the widget stays free on each side: in a 20 by 20 widget the picture gets the
        // 12 by 12 square that starts at (4, 4).
        const QRectF box = QRectF(rect()).adjusted(width() * 0.2, height() * 0.2, -width() * 0.2, -height() * 0.2);
        if (m_asset.isEmpty())
            kit::paintChevron(painter, box, kit::IconDirection::Right, QColor(kRightTextColor), qMax(1.5, uiRatio(2)));
        else
            kit::paintAsset(painter, box, m_asset, QColor(kRightTextColor));
    }

private:
    QString m_asset;
};

QWidget* arrowIcon()
{
    return new RowIcon();
}

} // namespace

SettingDialog::SettingDialog(double width, double height, QWidget* parent)
    : QWidget(parent)
    , m_width(width)
    , m_height(height)
{
    // The given height is that of the whole frame, so the title bar's share is taken off here.
    setFixedSize(qRound(width), qRound(height - kDialogTitleWidgetHeight()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(qRound(uiRatio(30)), qRound(uiRatio(20)), qRound(uiRatio(30)), qRound(uiRatio(30)));
    m_langWatch = appLangProvider().watch([this](const LangType&) { rebuild(); });
    rebuild();
}

void SettingDialog::rebuild()
{
    // Deleting the list deletes the tiles in it, and on the first run the pointer is null. Until
    // the code below has filled them again, m_rows and the label members must not be used, so
    // nothing in between may let the earlier cache watch run.
    delete m_list;
    m_rows.clear();
    // The layout's left and right margins, 30 each: a dialog 700 wide leaves rows of 640.
    const double inner = m_width - uiRatio(60);
    m_list = new QWidget(this);
    m_list->setObjectName(QStringLiteral("settingList"));
    m_list->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps the white ground and the round corners to the list itself;
    // a bare rule would pass on to the widgets inside it.
    m_list->setStyleSheet(QStringLiteral("#settingList { background: white; border-radius: %1px; }").arg(uiRatio(6)));
    // The 50 is the top margin of 20 and the bottom margin of 30, to be changed together with
    // them.
    m_list->setFixedHeight(qRound(m_height - kDialogTitleWidgetHeight() - uiRatio(50)));
    auto* rows = new QVBoxLayout(m_list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The order of the calls sets each row's index. row() hands rows out by that index and
    // openLanguageList() counts on the language row being number 1, so a row put in above it
    // shifts both.
    const auto addRow = [&](const QString& key, QWidget* right, std::optional<QSize> rightSize, QWidget* icon,
                            std::optional<QSize> iconSize, std::function<void()> onTap) {
        TileWidget* tile = tileWidget(uiRatio(50), {.text = kitText(key),
                                                    .rightWidget = right,
                                                    .rightWidgetSize = rightSize,
                                                    .rightIconWidght = icon,
                                                    .rightIconSize = iconSize,
                                                    .showCutOffLine = true,
                                                    .padding = QMargins(qRound(uiRatio(10)), 0, qRound(uiRatio(10)), 0),
                                                    .width = inner,
                                                    .onTap = std::move(onTap)});
        // The untranslated key names the tile, so it can be found by the same name in every
        // language.
        tile->setObjectName(key);
        m_rows.append(tile);
        rows->addWidget(tile);
    };
    const QSize arrowSize(qRound(uiRatio(20)), qRound(uiRatio(20)));

    addRow(QStringLiteral("setting_about"), nullptr, {}, arrowIcon(), arrowSize, [] { showAboutMeDialog(); });

    AppLang& lang = *appLangProvider().read();
    const QString shown = lang.currentLangString();
    m_language = rightText(200, 40);
    // The entry for the system's language is a text key and needs translating; the others are
    // shown as they come. The two spaces keep the text off the arrow.
    m_language->setText((shown == QLatin1String("followerSystemLanguage") ? kitText(shown) : shown) + QStringLiteral("  "));
    addRow(QStringLiteral("setting_multiLanguage"), m_language, m_language->size(), arrowIcon(), arrowSize,
           [this] { openLanguageList(); });

    addRow(QStringLiteral("setting_Shortcutkeys"), nullptr, {}, arrowIcon(), arrowSize, [] { showShortcutkeysDialog(); });

    m_cache = rightText(100, 30);
    addRow(QStringLiteral("setting_cleanCache"), m_cache, m_cache->size(),
           new RowIcon(QStringLiteral("assets/icons/clean_icon@2x.png")), {},
           [this] { cleanCache(); });
    // Set only after m_cache points to the new label, since the callback writes to it.
    m_cacheWatch = cacheSizeProvider().watch([this](const std::optional<qint64>&) { showCacheSize(); });
    // Fills the new label from the present state, so a size counted before a language change shows
    // at once.
    showCacheSize();

    addRow(QStringLiteral("setting_BackupRecovery"), nullptr, {}, arrowIcon(), arrowSize,
           [] { showBackupDialog(uiRatio(1000), uiRatio(600)); });

    m_version = rightText(100, 40);
    m_version->setText(packageDataViewModelProvider().read()->version() + QStringLiteral("  "));
    QWidget* reload = Env::isAppStore
                          ? nullptr
                          : new RowIcon(QStringLiteral("assets/icons/reload_icon@2x.png"));
    addRow(QStringLiteral("setting_CheckVersion"), m_version, m_version->size(), reload,
           QSize(qRound(uiRatio(35)), qRound(uiRatio(40))), [] {
               // Both arguments false make this a check the user asked for: the ignored versions
               // are not skipped, and the loading overlay and a failure notice are shown.
               if (Env::isAppStore)
                   openAppStore();
               else
                   showVersion(false, false);
           });
    rows->addStretch();
    static_cast<QVBoxLayout*>(layout())->addWidget(m_list);
}

void SettingDialog::showCacheSize()
{
    // No value means the count is still running; the label then stays blank instead of claiming a
    // size of zero.
    const std::optional<qint64>& bytes = cacheSizeProvider().read()->state();
    m_cache->setText(bytes ? cacheSizeText(*bytes) + QStringLiteral("  ") : QString());
}

void SettingDialog::openLanguageList()
{
    // Filled in the order of allLangTypes(), so the index the list reports back is also the index
    // into `all`.
    std::vector<ArrowListModel> entries;
    const QList<LangType>& all = allLangTypes();
    for (LangType type : all) {
        const QString title = langString(type);
        entries.push_back({1, type == LangType::system ? kitText(title) : title, std::nullopt});
    }
    // The list hangs on the language row. The callback holds its own copy of `all`, as the choice
    // may come after this method has returned, and passes over an index outside it. A changed
    // language comes back through m_langWatch, which rebuilds the dialog.
    dropDownlistDialog({.dx = uiRatio(150), .dy = 0, .alignment = Qt::AlignBottom | Qt::AlignHCenter, .separator = false},
                       m_rows.value(1), std::move(entries),
                       [all](int index, const QString&) {
                           if (index >= 0 && index < all.size())
                               appLangProvider().read()->changeLang(all[index]);
                       },
                       {.listHeight = uiRatio(450), .listWidth = uiRatio(300)});
}

void SettingDialog::cleanCache()
{
    FileToolEX::deleteAllFileInDirectory(fileTool().cacheDirectoryPath());
    showLodingLocalize(QStringLiteral("setting_deleteing"));
    // The size is counted again only after the wait, so until then the row keeps its earlier
    // figure under the overlay.
    runAfter(this, 2000, [] {
        dismissLoading();
        cacheSizeProvider().invalidate();
    });
}

void showSettingDialog()
{
    OverlayService* service = overlayService();
    if (!service)
        return;
    // Reached only with a service at hand, so the dialog is not created when nothing could show
    // it.
    const double side = uiRatio(700);
    auto* content = new SettingDialog(side, side);
    service->showDialog(publicDialogWidget(content, QStringLiteral("setting_title"),
                                           {.width = side, .height = side, .bgColor = QColor(0xFFF8F8F8),
                                            .padding = QMargins()}));
}

void openAppStore()
{
    const QUrl link(QString::fromUtf8(env::build::appStoreUrl));
    // With an empty or malformed address the tap has no effect.
    if (!link.isEmpty() && link.isValid())
        QDesktopServices::openUrl(link);
}
