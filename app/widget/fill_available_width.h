#pragma once
// Lets a control made at a fixed size (a button, a field) take the width its layout gives it.
class QWidget;

void fillAvailableWidth(QWidget* control);
