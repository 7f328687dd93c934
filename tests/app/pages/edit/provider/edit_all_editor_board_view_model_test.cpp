/*
 * Checks how label tabs are opened, shown, closed and looked up. The state holds the localUUID of
 * the shown label, or "-1" for none, and both closing a tab and refreshing pass through "-1"
 * before the next id. Part of the work is deferred, so the tests move the fake clock to let it run
 * and compare the states recorded by a watcher. Boards are found by their live localUUID first and
 * by template id after that.
 */
#include "pages/edit/provider/edit_all_editor_board_view_model.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

TemplateModel document(const QString& name, std::optional<qint64> templateId = std::nullopt)
{
    TemplateModel d = makeTemplateModel(name);
    d.localTemplateID = templateId;
    return d;
}

// Wires the tabs to recorders for the shown label and the home page. The subscription is declared
// last, so it ends before the lists its callback appends to are destroyed.
class Workspace : public ::testing::Test {
protected:
    Workspace()
    {
        tabs.homeSize = [] { return QSizeF(1200, 800); };
        tabs.showHome = [this](bool home) { homeShown.append(home); };
        watch = tabs.watch([this](const QString& s) { states.append(s); });
    }
    // Opens labels named by the letters, the last one shown.
    void open(const QString& names)
    {
        for (const QChar c : names) {
            // Template ids count up from 100, so "AB" gives A the id 100 and B 101, the one the
            // look-ups use.
            docs.append(document(QString(c), 100 + docs.size()));
            tabs.addEditorModel(docs.back());
        }
        // Lets the work deferred by opening finish and then forgets its states, so a test sees
        // what its own calls cause.
        clock.advance(1000);
        states.clear();
    }
    QString uuid(int i) const { return docs.at(i).localUUID; }

    FakeClock clock;
    EditAllEditorBoardViewModel tabs;
    QList<TemplateModel> docs;
    QStringList states;
    QList<bool> homeShown;
    state::Subscription watch;
};

TEST_F(Workspace, ClosingPicksTheNextTab)
{
    struct Case {
        const char* name;
        int shown;
        int closed;
        int next; // -1: home
    };
    const Case cases[] = {
        {"the shown tab with tabs to its right: the one to its right", 1, 1, 2},
        {"the right-most tab while another is shown: its left neighbour", 0, 2, 1},
        {"a tab neither shown nor right-most: the shown tab stays", 1, 0, 1},
        {"the shown right-most tab: its left neighbour", 2, 2, 1},
    };
    for (const Case& c : cases) {
        // Empties the workspace left by the case before. Clearing docs makes uuid(0) to uuid(2)
        // name the new A, B and C.
        docs.clear();
        while (!tabs.boards().isEmpty())
            tabs.closeEditoBoard(tabs.boards().front()->templateModel().localUUID);
        clock.advance(1000);
        open(QStringLiteral("ABC"));
        tabs.tapShowEditor(uuid(c.shown));
        clock.advance(1000);
        states.clear();
        // Kept because the board cannot be looked up once closed, while its model is the key for
        // the provider check below.
        auto closedBoard = tabs.getLabelEditBoard(uuid(c.closed));
        tabs.closeEditoBoard(uuid(c.closed), c.closed, false);
        // Even where the shown tab stays, the state goes to "-1" and back to the same id.
        EXPECT_EQ(states, (QStringList{QStringLiteral("-1"), uuid(c.next)})) << c.name;
        EXPECT_EQ(tabs.boards().size(), 2) << c.name;
        EXPECT_FALSE(editTemplateViewModelProvider().contains(closedBoard->templateModel())) << c.name;
        EXPECT_FALSE(editTapRibbonViewModelProvider().contains(uuid(c.closed))) << c.name;
        // Before the delayed tap, too, the current board is an open one.
        ASSERT_NE(tabs.currentEditorBoard(), nullptr) << c.name;
        EXPECT_TRUE(tabs.boards().contains(tabs.currentEditorBoard())) << c.name;
        // Together 300 ms, by which time the chosen tab must be the current one.
        clock.advance(299);
        clock.advance(1);
        EXPECT_EQ(tabs.currentEditorBoard()->templateModel().localUUID, uuid(c.next)) << c.name;
    }
}

TEST_F(Workspace, ClosingTheOnlyTabGoesHomeWithoutATimer)
{
    open(QStringLiteral("A"));
    auto board = tabs.getLabelEditBoard(uuid(0));
    tabs.closeEditoBoard(uuid(0));
    EXPECT_EQ(tabs.state(), QStringLiteral("-1"));
    // open() does not clear this list, so the comparison also shows that opening the label
    // reported nothing.
    EXPECT_EQ(homeShown, QList<bool>{true});
    EXPECT_EQ(clock.pendingTimers(), 0u);
    // The closed board is not left behind as the current one.
    EXPECT_EQ(tabs.currentEditorBoard(), nullptr);
    EXPECT_EQ(tabs.shownLabel(), QStringLiteral("-1"));
    EXPECT_FALSE(editTemplateViewModelProvider().contains(board->templateModel()));
    EXPECT_FALSE(editAllRibbonProvider().size() > 0 && editTapRibbonViewModelProvider().contains(uuid(0)));
}

TEST_F(Workspace, ClosingALabelThatIsNotOpenClosesNothing)
{
    open(QStringLiteral("AB"));
    // The indexes 0 and 1 belong to open tabs, yet the id decides: an unknown or empty one closes
    // nothing.
    tabs.closeEditoBoard(QStringLiteral("not-open"), 0, false);
    tabs.closeEditoBoard(QString(), 1);
    EXPECT_EQ(tabs.boards().size(), 2);
    EXPECT_TRUE(states.isEmpty());
    EXPECT_TRUE(editTemplateViewModelProvider().contains(docs[0]));
}

TEST_F(Workspace, TheSavePromptKeepsTheTabUntilItAnswers)
{
    open(QStringLiteral("AB"));
    // The prompt is consulted when the third argument is false. The plain call further down closes
    // the tab although this hook still answers true.
    tabs.checkNeedSave = [](EditorBoardModel&) { return true; };
    tabs.closeEditoBoard(uuid(0), 0, false);
    EXPECT_EQ(tabs.boards().size(), 2);
    tabs.closeEditoBoard(uuid(0)); // the prompt's answer
    EXPECT_EQ(tabs.boards().size(), 1);
}

TEST_F(Workspace, LookUpByTheLiveLocalUUIDThenByTheTemplateId)
{
    open(QStringLiteral("AB"));
    EXPECT_EQ(tabs.getLabelEditBoard(QStringLiteral("x")), nullptr);
    EXPECT_EQ(tabs.getLabelEditBoard(QStringLiteral("x"), 101)->templateModel().localUUID, uuid(1));
    EXPECT_EQ(tabs.getLabelEditBoard(QStringLiteral("x"), 7), nullptr);
    // Saved under a new localUUID: found by the live one, and closed by it too.
    auto board = tabs.getLabelEditBoard(uuid(0));
    TemplateModel saved = board->getLastState();
    saved.localUUID = QStringLiteral("saved");
    board->templateViewModelProvider->updateModel(saved);
    EXPECT_EQ(tabs.getLabelEditBoard(QStringLiteral("saved")), board);
    EXPECT_EQ(tabs.getLabelEditBoard(uuid(0)), nullptr);

    // An empty localUUID matches no tab, so B is shown by its template id.
    tabs.tapShowEditor(QString(), 101);
    EXPECT_EQ(tabs.state(), uuid(1));
    tabs.closeEditoBoard(QStringLiteral("saved"));
    EXPECT_EQ(tabs.boards().size(), 1);
}

TEST_F(Workspace, ShowingATabReEmitsItsOwnSelection200msLater)
{
    open(QStringLiteral("AB"));
    int noticesA = 0;
    auto sub = tabs.getLabelEditBoard(uuid(0))->tapRibbonProvider->watch([&](const RibbonTagList&) { ++noticesA; });
    tabs.tapShowEditor(uuid(0));
    tabs.tapShowEditor(uuid(1)); // another tab shown before the follow-up fires
    clock.advance(200);
    // The follow-up belongs to the board it was scheduled for: A's selection is published once
    // although B is shown by then.
    EXPECT_EQ(noticesA, 1);
}

TEST_F(Workspace, RefreshPassesThroughMinusOneAndTheModelsAreCopies)
{
    open(QStringLiteral("AB"));
    tabs.refreshUI();
    EXPECT_EQ(states, (QStringList{QStringLiteral("-1"), uuid(1)}));
    auto models = tabs.getAllEditorModel();
    ASSERT_EQ(models.size(), 2);
    // Changes the returned copy; the next call must still give the board's own name.
    models[0].name = QStringLiteral("changed");
    EXPECT_EQ(tabs.getAllEditorModel()[0].name, QStringLiteral("A"));
}

} // namespace
