#pragma once
// An open label in the real program, driven through its window as a user drives it: the pointer
// and the keys go to the window, which hands them to the widget under the pointer or with the
// keyboard, so that handles, frames and dialogs get what they would get on screen.
#include "app/journeys/journey_app.h"
#include "pages/edit/models/base/edit_ribbon_base_model.h"
#include "pages/edit/models/base/json_reader.h"
#include "pages/edit/models/base/template_model.h"

#include <QList>
#include <QPoint>
#include <QRectF>

#include <map>
#include <optional>
#include <vector>

class EditorBoard;
class QWidget;

class EditorJourney {
public:
    explicit EditorJourney(JourneyApp& app);

    // An upright, unlocked rectangle shape; millimetres.
    static EditRibbonBaseModel rectangle(double x, double y, double width, double height);
    // An upright label of `width` × `height` mm holding `elements`.
    static TemplateModel labelWith(const QList<EditRibbonBaseModel>& elements, double width = 50, double height = 30);

    // Opens the label as the library's cards do and waits for its board; false when none came.
    bool open(const TemplateModel& label);
    // Opens the stored label of the library's `card`-th card as a user does: the logo (when a
    // tab is in front), My Templates in the menu, its local tab, the card; false when no card was
    // listed or no board came.
    bool openFromLibrary(int card = 0);
    // Saves the label in front with the editor's Save button.
    void save();
    // Saves it so and reads back what its folder in the library then holds; none when nothing
    // was written.
    std::optional<TemplateModel> saved();
    // The elements of a stored label in layer order, as their JSON.
    static std::vector<Json> elementsOf(const TemplateModel& label);
    EditorBoard* board() const;
    double zoom() const;

    // An element's box in canvas units, by its tag.
    QRectF box(int tag) const;
    // The tags of the open label's elements in layer order, every one's box, and the selection.
    QList<int> tags() const;
    std::map<int, QRectF> boxes() const;
    QList<int> selected() const;
    // A point of the board (canvas units) or of a widget, in the window's pixels.
    QPoint onWindow(const QPointF& boardPoint) const;
    QPoint onWindow(const QWidget* widget, const QPoint& local) const;
    QPoint centre(int tag) const { return onWindow(box(tag).center()); }

    // The pointer comes to `at`, is pressed and released there.
    void click(const QPoint& at, Qt::KeyboardModifiers modifiers = {});
    void click(const QWidget* widget);
    // Two clicks at `at` within the double-click time, as a double click opens the in-place editor.
    void doubleClick(const QPoint& at);
    // Pressed at `from`, moved by `by` in `parts` even steps, released.
    void drag(const QPoint& from, const QPoint& by, int parts = 4);
    // The key goes to whatever has the keyboard; Ctrl is pressed before it and released after.
    void pressCtrl(Qt::Key key);
    void releaseCtrl(Qt::Key key);

private:
    JourneyApp& m_app;
};
