// The number fields of the element panels through the real window: a value typed into each and
// confirmed with Enter takes effect, and then the first Ctrl+S writes the label's file and the
// first Ctrl+Z takes the value back, with no click on the board between.
#include "app/journeys/editor_journey.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "support/clock_wait.h"
#include "support/test_files.h"
#include "manager/database/hive_manager.h"
#include "tool/file/file_tool.h"
#include "widget/qty/input_num_widget.h"
#include "widget/qty/input_qty.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Panel {
    const char* name;
    RibbonType type;
    std::function<QString()> element;
};

void PrintTo(const Panel& panel, std::ostream* out) { *out << panel.name; }

template <class M>
QString placed(M model)
{
    model.x = 4;
    model.y = 4;
    return model.toJson().dump().c_str();
}

const Panel kPanels[] = {
    {"Text", RibbonType::text, [] { return placed(makeTextModel()); }},
    {"Serial", RibbonType::serial, [] { return placed(makeSerialModel()); }},
    {"Date", RibbonType::time, [] { return placed(makeTimeModel()); }},
    {"Table", RibbonType::table, [] { return placed(makeTabelModel()); }},
};

class PanelFieldKeys : public ::testing::TestWithParam<Panel> {
public:
    EditAllRibbon& list() { return *editor.board()->model()->allRibbonProvider; }
    QString record(int tag) { return ribbonModelToJsonText(list().getTapRibbon(tag)->ribbonViewModel->getLastState()); }
    // The record's fields whose values differ between two of its texts.
    static QStringList changed(const QString& a, const QString& b)
    {
        const Json left = JsonText::parse(a, "record");
        const Json right = JsonText::parse(b, "record");
        QStringList keys;
        for (auto it = left.begin(); it != left.end(); ++it)
            if (!right.contains(it.key()) || right[it.key()] != it.value())
                keys << QString::fromStdString(it.key());
        return keys;
    }
    QString file()
    {
        for (const TemplateModel& stored : hiveDB().templates().getAllTemplateModel())
            if (stored.localUUID == editor.board()->model()->templateModel().localUUID)
                return fileTool().templateDirPath() + QLatin1Char('/') + stored.localDirectoryName
                       + QStringLiteral("/template.json");
        return {};
    }
    // The panel's number fields, in the order the panel shows them.
    QList<QLineEdit*> fields()
    {
        QList<QLineEdit*> shown;
        for (InputNumFrame* frame : editor.board()->propertyPanel()->findChildren<InputNumFrame*>())
            if (frame->isVisible() && frame->input()->field()->isEnabled())
                shown << frame->input()->field();
        return shown;
    }
    qsizetype steps() { return list().recordProvider->state().nodes.size(); }
    void shortcut(Qt::Key key)
    {
        editor.pressCtrl(key);
        editor.releaseCtrl(key);
        app.advance(300);
    }

    JourneyApp app;
    EditorJourney editor{app};
};

} // namespace

TEST_P(PanelFieldKeys, AfterAValueConfirmedWithEnterTheFirstCtrlSAndCtrlZAct)
{
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    ASSERT_TRUE(editor.open(EditorJourney::labelWith(
        {ribbonTransformTool().makeBaseModel(GetParam().element(), int(GetParam().type))}, 70, 50)));
    ASSERT_TRUE(editor.saved());
    const int tag = editor.tags().front();
    editor.click(editor.centre(tag));
    const qsizetype count = fields().size();
    ASSERT_GT(count, 0) << "the panel shows no number field";

    for (qsizetype i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // Ctrl+Z clears the selection: the element is chosen again for each field.
        if (editor.selected() != QList<int>{tag})
            editor.click(editor.centre(tag));
        QList<QLineEdit*> shown = fields();
        ASSERT_EQ(shown.size(), count);
        QLineEdit* field = shown.at(i);
        const QString before = record(tag);
        const qsizetype stepsBefore = steps();
        const int indexBefore = list().recordProvider->currentIndex;
        const QByteArray written = readFile(file());
        // The panel scrolled to the field, as the user scrolls it with the wheel.
        for (QWidget* w = field->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w))
                area->ensureWidgetVisible(field);
        app.advance(50);
        editor.click(field);
        ASSERT_TRUE(field->hasFocus()) << field->text().toStdString() << " focus on "
                                       << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        // One more than it shows; at the top of its range, one less.
        const double shownValue = field->text().toDouble();
        for (const double value : {shownValue + 1, shownValue - 1}) {
            if (!field->hasFocus())
                editor.click(field);
            field->selectAll();
            QTest::keyClicks(field, QString::number(value));
            QTest::keyClick(app.window().windowHandle(), Qt::Key_Return);
            app.advance(300);
            if (record(tag) != before)
                break;
        }
        const QString edited = record(tag);
        ASSERT_NE(edited, before) << "the value did not take effect: " << field->text().toStdString();
        const int editedAt = list().recordProvider->currentIndex;

        shortcut(Qt::Key_S);
        EXPECT_TRUE(advanceUntil(app.clock(), 100, [&] { return readFile(file()) != written; }, 10000))
            << "Ctrl+S wrote nothing";
        shortcut(Qt::Key_Z);
        // The value the field set is back; a frame the text refits may differ in its size. The
        // serial increment is kept out of the undo list: its edit makes no step to take back.
        const QStringList set = changed(before, edited);
        if (set == QStringList{QStringLiteral("incrementValue")}) {
            EXPECT_EQ(steps(), stepsBefore);
            continue;
        }
        // The key acted: the undo list stands one step back. An entry some fields record in more
        // than one step (the table's) comes back whole only after as many.
        EXPECT_EQ(list().recordProvider->currentIndex, editedAt - 1) << "Ctrl+Z did nothing";
        if (editedAt - indexBefore != 1)
            continue;
        for (const QString& key : changed(before, record(tag)))
            EXPECT_FALSE(set.contains(key)) << "Ctrl+Z did not take " << key.toStdString() << " back";
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelFieldKeys, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });
