/*
 * Plays a user's mouse and keys into the app's main window and reads the outcome from the board's
 * models and from the stored label files. Element boxes come from the models in board units, pass
 * through onWindow() to become window pixels, and clicks and drags are sent there. Input helpers
 * then advance the app's clock or settle its events, so that the next call meets the result.
 * Reading or saving needs a label in front, so open() or openFromLibrary() comes first.
 */
#include "app/journeys/editor_journey.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "widget/views/top_menu_tool_btn.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/home.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/home/widget/template_cell.h"
#include "pages/template_widget/tool/template_tool.h"
#include "pages/template_widget/widget/home_template_widget.h"
#include "pages/template_widget/widget/template_card_grid.h"
#include "manager/database/hive_manager.h"
#include "support/clock_wait.h"
#include "support/test_files.h"
#include "tool/file/file_tool.h"
#include "widget/tab/contained_tab_bar_view.h"

#include <QTest>
#include <QWindow>

EditorJourney::EditorJourney(JourneyApp& app)
    : m_app(app)
{
}

EditRibbonBaseModel EditorJourney::rectangle(double x, double y, double width, double height)
{
    // arg() writes numbers with a decimal point in every locale, which keeps this valid JSON, and
    // with at most six significant digits: 12.5 goes in as 12.5, 12.3456789 as 12.3457.
    return ribbonTransformTool().makeBaseModel(
        QStringLiteral(R"({"x":%1,"y":%2,"width":%3,"height":%4,"rotation":0,"shape":5,"isLock":false})")
            .arg(x).arg(y).arg(width).arg(height),
        9);
}

TemplateModel EditorJourney::labelWith(const QList<EditRibbonBaseModel>& elements, double width, double height)
{
    TemplateModel d = makeTemplateModel(QStringLiteral("journey"));
    d.width = width;
    d.height = height;
    d.rotation = 0;
    d.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(elements);
    return d;
}

bool EditorJourney::open(const TemplateModel& label)
{
    bool opened = false;
    TemplateTool::openTemplate(false, label, false, [&opened](bool done) { opened = done; });
    m_app.advance(1000);
    // A good answer from the callback is not enough: another label's board could still be in
    // front, so the ids must match as well.
    return opened && board() && board()->model()->templateModel().localUUID == label.localUUID;
}

bool EditorJourney::openFromLibrary(int card)
{
    Home* home = m_app.home();
    if (!homeEditorBoardSwitchViewModelProvider().read()->state())
        click(onWindow(home->tabStrip(), home->tabStrip()->logoBox().center()));
    for (HomeMenuRow* row : home->menu()->rows())
        if (row->type() == HomeMenuType::myTemplate)
            click(row);
    auto* library = qobject_cast<HomeTemplateWidget*>(home->contentPage(HomeMenuType::myTemplate));
    if (!library)
        return false;
    // The local tab: the first of the three titles, which share the bar.
    QWidget* titles = library->tabView()->tabBar();
    // A sixth of the width is the middle of the first third: on a bar 600 wide, x = 100, where the
    // first title spans 0 to 200.
    click(onWindow(titles, QPoint(titles->width() / 6, titles->height() / 2)));
    QList<QWidget*> cards;
    // The list is rebuilt at each poll, so it holds no card twice and none from an earlier poll.
    // Waiting for a size above `card` is what makes the at() below valid.
    const bool listed = advanceUntil(m_app.clock(), 100, [&] {
        cards.clear();
        for (QWidget* c : library->grid(0)->cards())
            if (qobject_cast<TemplateCell*>(c) && c->isVisible())
                cards << c;
        return cards.size() > card;
    }, 10000);
    if (!listed)
        return false;
    click(cards.at(card));
    m_app.advance(1000);
    return board() != nullptr;
}

void EditorJourney::save()
{
    auto* bar = board()->findChild<EditorTopToolBar*>();
    click(bar->button(EditorTopToolBar::Button::Save));
}

std::optional<TemplateModel> EditorJourney::saved()
{
    const QString uuid = board()->model()->templateModel().localUUID;
    // Looked up afresh at each call, because a label that was never saved gets its record, and
    // with it the folder name, only through the save.
    auto storedFile = [&uuid]() -> QString {
        for (const TemplateModel& stored : hiveDB().templates().getAllTemplateModel())
            if (stored.localUUID == uuid)
                return fileTool().templateDirPath() + QLatin1Char('/') + stored.localDirectoryName + QStringLiteral("/template.json");
        return {};
    };
    // The old bytes have to be read before the save, as a change in them is the sign that it
    // wrote. With no earlier file they are empty and the first content ends the wait; a save that
    // writes identical bytes counts as none and runs into the time limit.
    const QString before = storedFile();
    const QByteArray old = before.isEmpty() ? QByteArray() : readFile(before);
    save();
    QString path;
    if (!advanceUntil(m_app.clock(), 100, [&] {
            path = storedFile();
            return !path.isEmpty() && readFile(path) != old;
        }, 30000))
        return std::nullopt;
    const ModelResult<TemplateModel> label = templateModelFromJson(QString::fromUtf8(readFile(path)));
    if (!label)
        return std::nullopt;
    return *label;
}

std::vector<Json> EditorJourney::elementsOf(const TemplateModel& label)
{
    std::vector<Json> elements;
    Json list = JsonText::parse(label.ribbonData, "ribbonData");
    // Stable, so elements with equal positions keep their order in the array.
    std::stable_sort(list.begin(), list.end(), [](const Json& a, const Json& b) { return a["position"] < b["position"]; });
    // Each wrapper's `data` is itself JSON held in a string, hence the second parse.
    for (const Json& wrapper : list)
        elements.push_back(JsonText::parse(QString::fromStdString(wrapper["data"].get<std::string>()), "data"));
    return elements;
}

EditorBoard* EditorJourney::board() const
{
    auto* layer = m_app.window().findChild<EditorConsumerWidget*>();
    return layer ? layer->currentBoard() : nullptr;
}

double EditorJourney::zoom() const
{
    return board()->model()->boardZoomProvider->state();
}

QRectF EditorJourney::box(int tag) const
{
    // A tag the label doesn't have gives an empty box at the origin.
    const auto view = board()->model()->allRibbonProvider->getTapRibbon(tag);
    if (!view)
        return {};
    const EditRibbonLocationModel f = view->localtionViewModel()->getLastState();
    return QRectF(f.x, f.y, f.width, f.height);
}

QList<int> EditorJourney::tags() const
{
    QList<int> all;
    for (const auto& view : board()->model()->allRibbonProvider->getLastState())
        all.append(view->tag());
    return all;
}

std::map<int, QRectF> EditorJourney::boxes() const
{
    std::map<int, QRectF> all;
    // Keyed by tag, so maps taken before and after a change compare element by element even if the
    // layer order differs.
    for (const int tag : tags())
        all[tag] = box(tag);
    return all;
}

QList<int> EditorJourney::selected() const
{
    return board()->model()->tapRibbonProvider->getTapRibbosTags();
}

QPoint EditorJourney::onWindow(const QPointF& boardPoint) const
{
    const LabelBoard* labelBoard = board()->canvas()->labelBoard();
    // Rounded once, at the end: with a plain scale of 4 and the board at (100, 50) in the window,
    // (12.6, 3) becomes (50.4, 12), then (150.4, 62), then (150, 62).
    return labelBoard->mapTo(&m_app.window(), labelBoard->boardTransform().map(boardPoint)).toPoint();
}

QPoint EditorJourney::onWindow(const QWidget* widget, const QPoint& local) const
{
    return widget->mapTo(&m_app.window(), local);
}

void EditorJourney::click(const QPoint& at, Qt::KeyboardModifiers modifiers)
{
    QWindow* window = m_app.window().windowHandle();
    QTest::mouseMove(window, at);
    QTest::mouseClick(window, Qt::LeftButton, modifiers, at);
    // Past the double-click window.
    m_app.advance(300);
}

void EditorJourney::click(const QWidget* widget)
{
    click(onWindow(widget, widget->rect().center()));
}

void EditorJourney::doubleClick(const QPoint& at)
{
    QWindow* window = m_app.window().windowHandle();
    QTest::mouseMove(window, at);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    // Sent without advancing the clock, since a wait like the one that ends click() would make
    // these two single clicks.
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    m_app.advance(300);
}

void EditorJourney::drag(const QPoint& from, const QPoint& by, int parts)
{
    QWindow* window = m_app.window().windowHandle();
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= parts; ++i)
        QTest::mouseMove(window, from + by * i / parts);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
    m_app.advance(300);
}

// Apart from releaseCtrl(), so that a dialog can open while the key is down and receive its
// release.
void EditorJourney::pressCtrl(Qt::Key key)
{
    QTest::keyPress(m_app.window().windowHandle(), key, Qt::ControlModifier);
    JourneyApp::settle();
}

void EditorJourney::releaseCtrl(Qt::Key key)
{
    QTest::keyRelease(m_app.window().windowHandle(), key, Qt::ControlModifier);
    JourneyApp::settle();
}
