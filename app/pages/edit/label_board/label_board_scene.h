#pragma once
// Everything one paint of a label board draws, gathered from the label's holders: the label on
// its square board, its background, the elements in layer order and the overlays of edit mode.
#include "pages/edit/label_board/label_board_element.h"
#include "pages/edit/widget/board_widget/guide_segments.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

struct LabelBoardScene {
    double boardSide = 1920;   // the square board, board pixels
    QRectF labelRect;          // the label on the board
    int labelRotation = 0;     // degrees
    QString bgImage;           // first background picture, "" for none
    QString coverImage;        // the cover picture (bgColorImgStr), "" for none
    QHash<QString, QImage> webPictures;  // the web pictures of the two above that have arrived
    QRectF printableArea;      // relative to the label's top-left; empty for none
    bool clipToPrintableArea = false;  // a preview board: cover and elements only inside it
    QList<std::shared_ptr<const LabelBoardElement>> elements;  // index 0 lowest
    double zoom = 1;
    // Only part of the view is drawn: pictures of the elements left out are kept.
    bool partial = false;
    // Edit mode only:
    bool showPrintableArea = true;  // off while the board is captured for saving
    bool showGrid = false;
    std::optional<QRectF> rubberBand;
    QList<GuideSegments> guides;
    bool labelSnapped = false;  // a guide runs along the label's own edge or middle
    QList<int> spreadsheetMarks;  // tags of the elements drawn over the tiled spreadsheet marker
};
