/*
 * Gives the home page tests a fresh start and a label source they can script. Constructing the
 * fixture resets the menu and editor-board providers, so a selection made in one test does not
 * reach the next. The fake answers from a plain vector and records the show and close calls made
 * on it, while the current id lives in a holder of its own that widgets can watch.
 */
#pragma once
// The kit's window fixture with the home shell's process-wide holders started afresh, and a
// stand-in for the open-label workspace.
#include "app/widget/kit_fixture.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/provider/home_menu_switch_view_model.h"
#include "pages/home/provider/label_tabs_source.h"
#include "shared/state/family.h"
#include "shared/state/holder.h"

#include <QPoint>
#include <QTest>
#include <QWidget>

#include <utility>
#include <vector>

class FakeLabelTabs : public LabelTabsSource {
public:
    struct Call {
        QString uuid;
        int index = -1;
        bool operator==(const Call&) const = default;
    };

    QString currentLabelId() override { return m_current->state(); }
    state::Subscription watchCurrentLabel(std::function<void(const QString&)> watcher) override
    {
        return m_current->watch(std::move(watcher));
    }
    std::vector<OpenLabelTab> openLabels() override { return labels; }
    void showEditor(const QString& uuid) override
    {
        shown.push_back({uuid});
        m_current->set(uuid);
    }
    // Drops the entries with this id, then makes the first remaining label current: closing u2 of
    // {u1, u2} leaves u1, and closing the last one leaves "-1". The index is recorded but not
    // used.
    void closeLabel(const QString& uuid, int index) override
    {
        closed.push_back({uuid, index});
        std::erase_if(labels, [&](const OpenLabelTab& t) { return t.localUUID == uuid; });
        m_current->set(labels.empty() ? QStringLiteral("-1") : labels.front().localUUID);
    }
    // Changes the current id without adding to shown, so that list keeps to the calls made through
    // showEditor.
    void setCurrent(const QString& uuid) { m_current->set(uuid); }

    std::vector<OpenLabelTab> labels;
    std::vector<Call> shown;
    std::vector<Call> closed;

private:
    class Current : public state::Holder<QString> {
    public:
        void set(const QString& id) { setState(id); }

    protected:
        QString build() override { return QStringLiteral("-1"); }
    };
    std::shared_ptr<Current> m_current = std::make_shared<Current>();
};

class HomeFixture : public KitFixture {
protected:
    HomeFixture()
    {
        homeMenuSwitchViewModelProvider().reset();
        homeEditorBoardSwitchViewModelProvider().reset();
    }

    static void click(QWidget* w, QPoint at = {})
    {
        // A null point stands for the centre. QPoint(0, 0) is null too, so the top left pixel
        // cannot be asked for here.
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    }
};
