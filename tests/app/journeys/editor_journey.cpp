#include "app/journeys/editor_journey.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/template_widget/tool/template_tool.h"

#include <QTest>
#include <QWindow>

EditorJourney::EditorJourney(JourneyApp& app)
    : m_app(app)
{
}

EditRibbonBaseModel EditorJourney::rectangle(double x, double y, double width, double height)
{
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
    return opened && board() && board()->model()->templateModel().localUUID == label.localUUID;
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
