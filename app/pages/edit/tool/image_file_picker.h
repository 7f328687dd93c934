#pragma once
// The platform's open-file dialog for one picture (jpg, png, jpeg), modal over the window.
#include "tool/image/image_tool.h"

class QWidget;

#include <QString>

ImageTool::FilePicker imageFilePicker(QWidget* parent = nullptr);
// The dialog's file type, named in the user's language: "Images (*.jpg *.png *.jpeg)".
QString imageFileFilter();
