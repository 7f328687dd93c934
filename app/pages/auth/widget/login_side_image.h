#pragma once
// The brand's sign-in picture, centred on the pale blue ground of the account dialogs' left panel.
#include <QWidget>

QWidget* loginSideImage(double width, double height);
