#pragma once
// The platform's open-file dialog for one picture (jpg, png, jpeg), modal over the window.
#include "tool/image/image_tool.h"

class QWidget;

ImageTool::FilePicker imageFilePicker(QWidget* parent = nullptr);
