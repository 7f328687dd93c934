#pragma once
// The mouse cursors of the element frame's handles, made from pictures drawn for a device
// pixel ratio of 3; a picture that is missing gives the system's cursor of that direction.
#include <QCursor>
#include <QString>

struct AppCursors {
    QCursor iconCursorLT;
    QCursor iconCursorLB;
    QCursor iconCursorRT;
    QCursor iconCursorRB;
    QCursor iconCursorVertical;
    QCursor iconCursorHorizontal;
};

// Creates the six cursors from the asset folder, in their order.
void intCustomMouse(const QString& assetFolder);
// The cursors; the system's shapes before intCustomMouse() has run.
const AppCursors& appCursors();
