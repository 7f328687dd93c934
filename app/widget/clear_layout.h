#pragma once
// Emptying a layout that is built again: its items go at once, its widgets are hidden at once and
// deleted with the next turn of the event loop (one of them may be the sender of the signal being
// handled).
class QLayout;

void clearLayout(QLayout* layout);
