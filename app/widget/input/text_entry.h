#pragma once
// Whether a widget is one the user types text into: it keeps the keyboard when the user comes
// back to it, where any other control hands it to the board.
class QWidget;

bool isTextEntry(const QWidget* widget);
