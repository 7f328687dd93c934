/*
 * Shows the state of a list view model and turns typing and taps into calls on it. Typed text goes
 * to fliterName() and a tapped row to selectId(); the watch set up in the constructor hands states
 * to redraw(), which discards the body and builds a new one. The search bar sits outside that
 * body, so it keeps its text and focus across redraws. The account is not touched until confirm()
 * sends the selected entry.
 */
#include "pages/auth/widget/contry_dialog.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "env/env.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/user_info_view_model_ex.h"
#include "pages/auth/widget/account_row_parts.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/input/text_controller.h"
#include "widget/kit_icons.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/null_box_widget.h"
#include "widget/views/search_suggestion_bar.h"
#include "widget/views/tile_widget.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The tick picture exists in two asset sets; the brand flag in Env decides which path is used.
QString checkMark()
{
    return !Env::isQuorventa ? QStringLiteral("assets/druma/icons/select@2x.png") : QStringLiteral("assets/icons/select@2x.png");
}

} // namespace

ContryDialog::ContryDialog(qint64 countryId, QWidget* parent)
    : QWidget(parent)
    , m_countryId(countryId)
    , m_list(contryListVMProvider().read(countryId))
    , m_search(new TextController(QString(), this))
{
    setObjectName(QStringLiteral("contryDialog"));
    // A QWidget subclass without its own paintEvent() paints a style sheet background only with
    // this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#contryDialog { background: white; }"));
    // The title bar takes its share of the 600-unit frame opened by showContryDialog(); the
    // content gets the rest.
    setFixedSize(qRound(uiRatio(500)), qRound(uiRatio(600) - kDialogTitleWidgetHeight()));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(qRound(uiRatio(20)), qRound(uiRatio(15)), qRound(uiRatio(20)), qRound(uiRatio(15)));
    auto* bar = searchSuggestionBar(m_search, {}, {}, {.height = uiRatio(30), .width = uiRatio(300), .showSuggestion = false,
                                                      .onCleanTap = [this] {
                                                          m_search->setText(QString());
                                                          m_list->fliterName(QString());
                                                      }});
    bar->setObjectName(QStringLiteral("countrySearch"));
    m_column->addWidget(bar, 0, Qt::AlignHCenter);
    connect(m_search, &TextController::changed, this, [this] { m_list->fliterName(m_search->text()); });
    // The subscription is a member, so the callback, which uses this, is tied to the dialog's
    // lifetime.
    m_watch = m_list->watch([this](const ContryListState& state) { redraw(state); });
    // Draws the present state directly, so that a list which is already loaded appears without
    // waiting for a change.
    redraw(m_list->state());
}

QStringList ContryDialog::shownNames() const
{
    QStringList names;
    for (const CountryModel& country : m_shown)
        names.append(country.countryName);
    return names;
}

// Matching is by single character and case-sensitive, not by substring: with "ad" typed, "Chad"
// gets a coloured a and d, while a typed "c" leaves its capital C black. An empty search colours
// nothing. Characters are compared raw and escaped only for output, so an ampersand in a name
// still matches and cannot break the markup.
QString ContryDialog::highlighted(const QString& name, const QString& typed)
{
    const QString theme = QColor::fromRgba(kThemeColor).name();
    QString html;
    for (const QChar c : name) {
        const QString escaped = QString(c).toHtmlEscaped();
        html += typed.contains(c) ? QStringLiteral("<span style=\"color:%1\">%2</span>").arg(theme, escaped)
                                  : QStringLiteral("<span style=\"color:#000000\">%1</span>").arg(escaped);
    }
    return html;
}

void ContryDialog::redraw(const ContryListState& state)
{
    // A redraw can start from a tap on a tile inside this very body. The old body is therefore
    // hidden and detached at once but deleted later, when the tile's handler has returned.
    if (m_body) {
        m_column->removeWidget(m_body);
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    // The button went away with the old body. It stays null while loading, after an error and for
    // an empty list, so callers of okButton() have to allow for that.
    m_ok = nullptr;
    // Cleared before the phase is looked at, so shownNames() is empty unless the list has data.
    m_shown.clear();
    m_body = new QWidget(this);
    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_body, 1);
    switch (state.phase) {
    case ContryListState::Phase::loading:
        layout->addWidget(loadingBoxWidget(), 1, Qt::AlignCenter);
        return;
    case ContryListState::Phase::error:
        layout->addWidget(nullBoxWidget(), 1, Qt::AlignCenter);
        return;
    case ContryListState::Phase::data:
        break;
    }
    m_shown = state.shown;
    QStringList logged;
    for (const CountryModel& country : m_shown)
        logged.append(country.toString());
    llog().d(QStringLiteral("countryList. ") + logged.join(QStringLiteral(", ")));
    // An empty result, for example when the filter matches no name, shows the placeholder without
    // the button row; the search bar above remains usable.
    if (m_shown.isEmpty()) {
        layout->addWidget(nullBoxWidget({.title = QStringLiteral("noData")}), 1, Qt::AlignCenter);
        return;
    }
    auto* scroll = new QScrollArea(m_body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(kit::thinScrollBarStyle());
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The 500-unit dialog less 20 on each side and another 10 leaves rows of 450 units inside the
    // scroll area.
    const double width = uiRatio(500) - 2 * uiRatio(20) - uiRatio(10);
    const QString typed = m_search->text();
    for (int i = 0; i < m_shown.size(); ++i) {
        const CountryModel& country = m_shown[i];
        auto* name = new QLabel(highlighted(country.countryName, typed));
        name->setTextFormat(Qt::RichText);
        // Lets clicks on the text fall through to the tile, which holds the tap handler.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        QWidget* mark = country.select ? AccountRowParts::assetIcon(checkMark(), 20, 20) : nullptr;
        // The handler keeps a copy of the id, because the next redraw replaces m_shown and the
        // reference would dangle.
        const qint64 id = country.id;
        // The dividing line is left out under the last row: with three rows, only indexes 0 and 1
        // have one.
        auto* tile = tileWidget(uiRatio(50), {.textWidgt = name, .rightWidget = mark,
                                              .rightWidgetSize = QSize(qRound(uiRatio(20)), qRound(uiRatio(20))),
                                              .showCutOffLine = i < m_shown.size() - 1, .width = width,
                                              .onTap = [this, id] { tapCountry(id); }});
        tile->setProperty("selected", country.select);
        rows->addWidget(tile);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(appButton({.title = QStringLiteral("button_cancel"), .onTap = [this] { dismissDialog(kTag); },
                                  .width = uiRatio(170), .height = uiRatio(40), .bgColor = QColor(0xFFEEEEEE)}));
    buttons->addSpacing(qRound(uiRatio(20)));
    // Without a selection OK is drawn disabled and in the other colour; confirm() makes the same
    // check itself.
    const bool chosen = m_list->getSelectModel().has_value();
    m_ok = appButton({.title = QStringLiteral("button_ok"), .onTap = [this] { confirm(); }, .isEnable = chosen,
                      .width = uiRatio(170), .height = uiRatio(40),
                      .bgColor = QColor::fromRgba(chosen ? kThemeColor : kNattierBlueColor267ECA),
                      .titleColor = Qt::white});
    buttons->addWidget(m_ok);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

void ContryDialog::tapCountry(qint64 id)
{
    // Only the selection in the view model changes here; the tick moves when the resulting state
    // is redrawn.
    m_list->selectId(id);
}

void ContryDialog::confirm()
{
    const std::optional<CountryModel> chosen = m_list->getSelectModel();
    if (!chosen)
        return;
    showLodingLocalize();
    // The callback captures nothing and closes by tag, so it does not depend on this object still
    // existing. The loading overlay has to go first, then the picker.
    UserInfoViewModelEX::setCountryId(*userInfoViewModelProvider().read(), chosen->id, [] {
        dismissDialog();
        // Closed whether or not the choice was stored: the client has reported a failure.
        dismissDialog(kTag);
    });
}

void showContryDialog(qint64 countryId)
{
    OverlayService* service = overlayService();
    if (!service)
        return;
    PublicDialogArgs frame;
    frame.width = uiRatio(500);
    frame.height = uiRatio(600);
    frame.dialogBgColor = Qt::white;
    frame.onTapClose = [] { dismissDialog(ContryDialog::kTag); };
    // The tag is what Cancel, the cross and confirm() use to close this dialog, so it must stay
    // the same in all of them.
    service->showDialog(publicDialogWidget(new ContryDialog(countryId), QStringLiteral("countryRegion"), frame),
                        {.tag = ContryDialog::kTag});
}
