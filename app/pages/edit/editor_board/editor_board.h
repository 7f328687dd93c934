#pragma once
// The editor of one open label tab, over the tab's state in the workspace: the top bar, the
// add-element bar, the canvas with rulers and scroll bars, the layer bar, the property panel and
// the bottom bar. The canvas shows the element views of the tab's element list.
#include "pages/edit/editor_board/editor_board_canvas.h"
#include "pages/edit/editor_board/editor_board_image.h"
#include "pages/edit/editor_board/edit_ribbon_localtion_widget.h"
#include "pages/edit/editor_board/element_command_hooks.h"
#include "pages/edit/editor_board/ribbon_board_element.h"
#include "pages/edit/provider/editor_board_model.h"

#include <QHash>
#include <QSet>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class EditorBoardCommands;

class EditorBoard : public QWidget {
    Q_OBJECT
public:
    // After each build of the board, the spreadsheet elements take the tab's parsed sheets.
    static constexpr qint64 kSpreadsheetStepMs = 500;

    explicit EditorBoard(std::shared_ptr<EditorBoardModel> model, QWidget* parent = nullptr);

    ~EditorBoard() override;
    const std::shared_ptr<EditorBoardModel>& model() const { return m_model; }
    // The shortcut keys, snapping and layer moves of this board.
    EditorBoardCommands& commands() const { return *m_commands; }
    EditorBoardHolders& holders() const { return *m_holders; }
    EditorBoardCanvas* canvas() const { return m_canvas; }
    // The places of the bars the tool issues fill in.
    QWidget* topBar() const { return m_topBar; }
    QWidget* addElementBar() const { return m_addBar; }
    QWidget* layerBar() const { return m_layerBar; }
    QWidget* propertyPanel() const { return m_propertyPanel; }
    QWidget* bottomBar() const { return m_bottomBar; }

    // Adds a picked picture as an image element; isLocal: `path` is a file, not a web address.
    void newImage(const QString& path, const QSizeF& imageSize, bool isLocal);

    // Services of the saving and dialog code until they exist: the label's folder, where picked
    // pictures are copied, and the crop dialog (unset: pictures are kept uncropped).
    std::function<QString()> labelFolder;
    EditorBoardImage::CropDialog cropPicture;

    // The editing commands' part in the gestures on the elements (snapping, layer moves).
    ElementCommandHooks commandHooks;
    // The alignment guides to draw, the tags of the elements they align with (highlighted), and
    // whether one of them is the label's own (the label is outlined).
    void showGuides(QList<GuideSegments> guides, QList<int> alignedTags, bool labelSnapped = false);
    const QList<int>& alignedTags() const { return m_alignedTags; }
    // Shows a message key briefly at the top (the locked-drag notice); replaceable by tests.
    std::function<void(const QString& key)> toast;
    // The element under the pointer has a live frame, a widget that takes the pointer's presses,
    // as do the frames in a gesture, in-place editing or with their menu open. The other selected
    // elements' outlines and handles are drawn by the board, so a label or a selection of any size
    // costs a few widgets.
    //
    // The live frame of the element view with this ribbonUUID. An element in view without one
    // gets it, as when the pointer comes over it; none for the spreadsheet element and for an
    // element out of view.
    EditRibbonLocaltionWidget* frameOf(const QString& ribbonUUID);
    int frameCount() const { return int(m_frames.size()); }
    // Brings the frames up to date now instead of at the next turn of the event loop.
    void syncFrames();

private:
    struct Shown {
        std::shared_ptr<RibbonBoardElement> element;
        std::shared_ptr<std::vector<state::Subscription>> watches;
    };

    void showElements(const EditRibbonViews& views);
    void scheduleSpreadsheetStep(const EditRibbonViews& views);
    void showSelection();
    void showRulerFrame();
    void showMarks();
    void placeFrames();
    void requestSync();
    void elementMoved(int tag);
    // Where the element and its outline are drawn, in board pixels, less the handles' margin.
    QRectF drawnBox(const RibbonBoardElement& element) const;
    // Paints again where the element was drawn and where it is now (moved, or its highlight changed).
    void repaintAround(int tag);
    void recordChanged(const RibbonBoardElement& element);
    void hoverAt(const QPointF& point);
    // The hover text of the element under this board point; empty when it has none.
    QString toolTipAt(const QPointF& point) const;
    // The board area in view, in board units, widened by a frame's margin.
    QRectF viewedArea() const;
    void paintSelection(QPainter& painter) const;
    EditRibbonLocaltionWidget* makeFrame(const std::shared_ptr<EditRibbonBaseWidget>& view);

    std::shared_ptr<EditorBoardModel> m_model;
    std::shared_ptr<EditorBoardHolders> m_holders;
    EditorBoardCanvas* m_canvas = nullptr;
    QWidget* m_topBar = nullptr;
    QWidget* m_addBar = nullptr;
    QWidget* m_layerBar = nullptr;
    QWidget* m_propertyPanel = nullptr;
    QWidget* m_bottomBar = nullptr;
    // One board element per view, kept with its watches while the view is in the list.
    QHash<QString, Shown> m_elements;
    QHash<int, std::shared_ptr<RibbonBoardElement>> m_byTag;
    // Where each element was drawn last, by tag (drawnBox).
    QHash<int, QRectF> m_drawnBoxes;
    // The selected elements as the board last drew them.
    QSet<int> m_shownSelection;
    // Around what moved since the board's last paint, on screen.
    mutable QRect m_repaintPending;
    EditRibbonViews m_views;
    // The board element of each view in m_views, none for the spreadsheet element.
    std::vector<const RibbonBoardElement*> m_order;
    std::vector<state::Subscription> m_watches;
    QList<int> m_alignedTags;
    std::shared_ptr<ElementFrameContext> m_frameContext;
    std::unique_ptr<EditorBoardCommands> m_commands;
    // The frames that live now, by ribbonUUID.
    QHash<QString, QPointer<EditRibbonLocaltionWidget>> m_frames;
    bool m_syncPending = false;
    bool m_orderChanged = false;
    // The selected elements that lie on the spreadsheet marker.
    QList<int> m_marks;
    // The element under the pointer.
    QString m_hovered;
};
