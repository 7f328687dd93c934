#pragma once
// The dialog frame's size for a content larger than the standard frame, so nothing is cut off.
#include "widget/dialog/public_dialog_widget.h"

// `args` with the frame's size set to hold `content` at its own size under the title bar.
PublicDialogArgs sizedToContent(const QWidget* content, PublicDialogArgs args = {});
