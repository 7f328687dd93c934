/*
 * Makes the dialogs of the version check and shows them through showInFrame(), which fixes their
 * size and hands them to the overlay service. The newer-version and newest-version dialogs share
 * one tag, by which their buttons close them. From the first of them the install button leads on
 * to the download dialog on Windows and to the browser elsewhere. The download dialog keeps no
 * progress of its own: it follows the state of the download holder and redraws bar, sizes and
 * button at each change.
 */
#include "pages/setting/version/version_dialogs.h"

#include "common/color/app_colors.h"
#include "common/web/url_tool.h"
#include "env/env.h"
#include "l10n/localize.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/setting/version/version_check_view_model.h"
#include "pages/setting/version/version_down_view_model.h"
#include "widget/app_button.h"
#include "widget/app_text_style.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/kit_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

QLabel* logo(const QString& path, double side)
{
    auto* label = new QLabel;
    label->setFixedSize(qRound(uiRatio(side)), qRound(uiRatio(side)));
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(kit::assetPixmap(path, QSizeF(uiRatio(side), uiRatio(side))));
    return label;
}

QLabel* heading(const QString& key)
{
    auto* label = new QLabel(kitText(key));
    // The untranslated key serves as the object name, the same in every language.
    label->setObjectName(key);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(appTextStyle({.fontSize = uiRatio(18), .fontWeight = QFont::Bold}).font());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(kThemeColor).name()));
    return label;
}

QLabel* bodyText(const QString& text, int maxLines, double boxHeight = 0)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    const QFont font = appTextStyle({.fontSize = uiRatio(14)}).font();
    label->setFont(font);
    const int lineHeight = QFontMetrics(font).lineSpacing();
    // Without a box height the limit is whole lines: a spacing of 20 and two lines give 40. A box
    // height must come already scaled, and `maxLines` then has no effect. The limit only clips; it
    // adds no ellipsis.
    label->setMaximumHeight(boxHeight > 0 ? qRound(boxHeight) : lineHeight * maxLines);
    return label;
}

// The release notes cut to `maxLines` lines, the last one ending in an ellipsis.
QString cutToLines(const QString& text, const QFont& font, int width, int maxLines)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString rest = paragraph;
        do {
            // Tries the whole rest and drops one character at a time until it fits, so lines break
            // between characters, not words. At least one character is taken, which keeps the loop
            // moving in a very narrow width. An empty paragraph passes through once and keeps its
            // blank line.
            int fit = rest.size();
            while (fit > 1 && metrics.horizontalAdvance(rest.left(fit)) > width)
                --fit;
            lines.append(rest.left(fit));
            rest = rest.mid(fit);
        } while (!rest.isEmpty() && lines.size() <= maxLines);
        // One line too many is enough to know that the text overflows: with 7 allowed, the eighth
        // ends both loops.
        if (lines.size() > maxLines)
            break;
    }
    if (lines.size() <= maxLines)
        return lines.join(QLatin1Char('\n'));
    lines = lines.mid(0, maxLines);
    // The dots are added first because elidedText() changes only text that is too wide: a short
    // last line keeps them, a full one is trimmed to make room for the mark. `maxLines` must be at
    // least 1, or there is no last line to mark.
    lines.last() = metrics.elidedText(lines.last() + QStringLiteral("……"), Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

AppButton* greyButton(const QString& key, double width, std::function<void()> onTap)
{
    return appButton({.title = key, .onTap = std::move(onTap), .width = uiRatio(width), .height = uiRatio(50),
                      .bgColor = QColor(0xFFEEEEEE),
                      .titleStyle = appTextStyle({.color = kBlackColor, .fontSize = uiRatio(14), .fontWeight = QFont::Bold})});
}

AppButton* themeButton(const QString& key, double width, std::function<void()> onTap)
{
    return appButton({.title = key, .onTap = std::move(onTap), .width = uiRatio(width), .height = uiRatio(50),
                      .bgColor = QColor(kThemeColor), .titleColor = QColor(kWhiteColor)});
}

void showInFrame(QWidget* content, double width, double height, const QString& tag)
{
    OverlayService* service = overlayService();
    // The callers create the content before the service is known, so it is this function's to
    // delete when nothing can show it. It must come from `new`.
    if (!service) {
        delete content;
        return;
    }
    // The width and height are those of the whole frame in design units; the title bar's share
    // comes off the content.
    content->setFixedSize(qRound(uiRatio(width)), qRound(uiRatio(height) - kDialogTitleWidgetHeight()));
    service->showDialog(publicDialogWidget(content, QStringLiteral("setting_CheckVersion"),
                                           {.width = uiRatio(width), .height = uiRatio(height), .bgColor = Qt::white}),
                        {.tag = tag});
}

// A constant in place of #ifdef at each use, so the code for both cases is compiled on every
// platform.
constexpr bool kIsWindows =
#ifdef Q_OS_WIN
    true;
#else
    false;
#endif

} // namespace

VersionCheckDialog::VersionCheckDialog(const VersionModel& answer, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(qRound(uiRatio(30)), qRound(uiRatio(20)), qRound(uiRatio(30)), qRound(uiRatio(20)));
    layout->addWidget(logo(QStringLiteral("assets/images/logo_icon@2x.png"), 80), 0, Qt::AlignHCenter);
    QLabel* title = heading(QStringLiteral("hasNewVersion"));
    title->setMaximumHeight(QFontMetrics(title->font()).lineSpacing() * 2);
    layout->addWidget(title);
    const Localize* texts = Localize::current();
    // With no language loaded the two version numbers stand alone, the offered one first.
    const QString message = texts ? texts->versionDeffrence(answer.version, answer.currentVersion)
                                  : answer.version + QLatin1Char(' ') + answer.currentVersion;
    QLabel* difference = bodyText(message, 2);
    difference->setObjectName(QStringLiteral("versionDeffrence"));
    layout->addWidget(difference);
    // Made empty at first, because the cut below has to measure with the font the label was given.
    QLabel* notes = bodyText(QString(), 7, uiRatio(200));
    notes->setObjectName(QStringLiteral("content"));
    // 740 units: the 800 that showVersionCheckDialog() passes less the two side margins of 30. A
    // change to either must be made here too, or the lines would wrap a second time or end early.
    notes->setText(cutToLines(answer.content, notes->font(), qRound(uiRatio(800 - 60)), 7));
    // Fixed and not just limited, so the buttons stay in the same place however short the notes
    // are.
    notes->setFixedHeight(qRound(uiRatio(200)));
    layout->addWidget(notes);
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #EEEEEE;"));
    layout->addWidget(divider);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The version is stored before the holder is reset, since storing goes through that holder.
    buttons->addWidget(greyButton(QStringLiteral("ignoreThisVersion"), 180, [] {
        versionCheckViewModelProvider().read()->addIgnoreCurrentVerison();
        versionCheckViewModelProvider().reset();
        dismissDialog(QString::fromLatin1(kVersionDialogTag));
    }));
    // Stores nothing, so a later check can bring the dialog up again.
    buttons->addWidget(greyButton(QStringLiteral("noticeLater"), 180,
                                  [] { dismissDialog(QString::fromLatin1(kVersionDialogTag)); }));
    // The address is copied because `answer` is only borrowed and may be gone by the time of the
    // tap.
    buttons->addWidget(themeButton(QStringLiteral("installNew"), 180, [address = answer.installPackagePath] {
        dismissDialog(QString::fromLatin1(kVersionDialogTag));
        if (kIsWindows) {
            showVersionDownDialog(address);
            return;
        }
        // No installer is started here: the browser fetches the new version, or, when it
        // cannot be opened, the user is told where it comes from.
        if (UrlTool::openURL(address))
            showToastLocalize(address.isEmpty() ? QStringLiteral("versionCheckFailed") : address);
    }));
    buttons->addStretch();
    layout->addLayout(buttons);
}

VersionLatestDialog::VersionLatestDialog(const VersionModel& answer, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(qRound(uiRatio(30)), qRound(uiRatio(20)), qRound(uiRatio(30)), qRound(uiRatio(20)));
    layout->addWidget(logo(kIsQuorventa ? QStringLiteral("assets/images/logo_icon@2x.png")
                                        : QStringLiteral("assets/druma/images/logo_icon@2x.png"),
                           80),
                      0, Qt::AlignHCenter);
    layout->addWidget(heading(QStringLiteral("isLastVersion")));
    QLabel* text = bodyText(answer.currentVersion + QLatin1Char(' ') + kitText(QStringLiteral("isNewstVersion")), 2);
    text->setObjectName(QStringLiteral("isNewstVersion"));
    layout->addWidget(text);
    // Pushes the close button to the bottom edge.
    layout->addStretch();
    layout->addWidget(themeButton(QStringLiteral("button_close"), 150,
                                  [] { dismissDialog(QString::fromLatin1(kVersionDialogTag)); }),
                      0, Qt::AlignHCenter);
}

QString downloadSizeText(std::optional<qint64> received, std::optional<qint64> total)
{
    // Without a total there is nothing to compare with, so the text stays empty.
    if (!total)
        return {};
    // Counts 1024 × 1024 bytes to the MB, unlike the cache row with its steps of 1000. 1572864 of
    // 10485760 bytes reads "1.5 MB / 10.0 MB"; a missing received count reads as 0.0.
    const auto mb = [](qint64 bytes) { return QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 1); };
    return mb(received.value_or(0)) + QStringLiteral(" MB / ") + mb(*total) + QStringLiteral(" MB");
}

VersionDownDialog::VersionDownDialog(const QString& installUrl, QWidget* parent)
    : QWidget(parent)
    , m_holder(versionDownViewModelProvider().read())
{
    // The address is handed to the holder before the dialog watches it or reads its state.
    m_holder->installUrl = installUrl;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(qRound(uiRatio(30)), qRound(uiRatio(20)), qRound(uiRatio(30)), qRound(uiRatio(20)));
    layout->addWidget(logo(QStringLiteral("assets/images/logo_icon@2x.png"), 80), 0, Qt::AlignHCenter);
    layout->addWidget(heading(QStringLiteral("downLoadInstall")));
    m_bar = new QProgressBar;
    // Thousandths, as the bar takes whole numbers: a progress of 0.4567 is shown as 457.
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    // At least 2 pixels high, so the bar does not vanish at a small scale.
    m_bar->setFixedSize(qRound(uiRatio(320)), qMax(2, qRound(uiRatio(5))));
    layout->addWidget(m_bar, 0, Qt::AlignHCenter);
    m_size = new QLabel;
    m_size->setAlignment(Qt::AlignCenter);
    m_size->setFont(appTextStyle({.fontSize = uiRatio(14)}).font());
    layout->addWidget(m_size);
    layout->addStretch();
    // The callback ignores its argument, as rebuild() reads the state from m_holder; the direct
    // call after it draws the state the holder has now.
    m_watch = versionDownViewModelProvider().watch([this](const DownloadState&) { rebuild(); });
    rebuild();
}

void VersionDownDialog::rebuild()
{
    const DownloadState& state = m_holder->state();
    m_bar->setVisible(!state.isCompleted);
    // A failed download has no progress and no sizes, so the bar falls back to 0 and the size text
    // empties.
    m_bar->setValue(qRound(state.progress.value_or(0) * 1000));
    m_size->setText(downloadSizeText(state.received, state.total));
    // Title and action depend on the state, so the button is replaced at each change and not
    // altered.
    delete m_button;
    // Weak, so that the button's action does not keep the holder alive by itself.
    std::weak_ptr<VersionDownViewModel> weak = m_holder;
    if (state.isCompleted) {
        m_button = themeButton(QStringLiteral("installNew"), 150, [weak] {
            // Starts the installer on Windows only; elsewhere the tap does nothing.
            if (auto holder = weak.lock(); holder && kIsWindows)
                holder->doIntallEXE();
        });
    } else {
        // Shown for a failed download as well, since only a completed one gets the install button.
        m_button = appButton({.title = QStringLiteral("button_cancel"),
                              .onTap = [weak] {
                                  if (auto holder = weak.lock())
                                      holder->cancelDown();
                              },
                              .width = uiRatio(150), .height = uiRatio(50), .bgColor = QColor(0xFFEEEEEE),
                              .titleColor = QColor(kBlackColor)});
    }
    // Added at the end, behind the constructor's stretch, so each new button lands at the bottom
    // again.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_button, 0, Qt::AlignHCenter);
}

void showVersionCheckDialog(const VersionModel& answer)
{
    showInFrame(new VersionCheckDialog(answer), 800, 560, QString::fromLatin1(kVersionDialogTag));
}

void showVersionLatestDialog(const VersionModel& answer)
{
    showInFrame(new VersionLatestDialog(answer), 500, 350, QString::fromLatin1(kVersionDialogTag));
}

void showVersionDownDialog(const QString& installUrl)
{
    // Does not carry the tag of the two dialogs above, so closing those by tag is not aimed at a
    // running download.
    showInFrame(new VersionDownDialog(installUrl), 550, 350, QString());
}
