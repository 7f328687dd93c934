#pragma once
// Lets the user pick one picture file and optionally keeps a copy of it in a folder; one picker
// at a time for the whole program.
#include "tool/image/image_tool.h"
#include "tool/image/image_tool_data.h"

#include <QString>

#include <optional>

class EditTool {
public:
    struct SelectResult {
        std::optional<ImageToolData> image;  // nothing: busy, or no picture (the user was told)
        QString error;                       // the copy into savePath failed
        bool ok() const { return error.isEmpty(); }
    };

    // Shows the picker; a cancelled pick gives a cancelled record. A file that is not a picture
    // (decoded within the image tools' limits) shows "TheOperationFailed,pleaseTryAgain" and gives
    // nothing. With `savePath` the picture is copied there under a free name and the record points
    // at the copy.
    SelectResult selectImage(const ImageTool::FilePicker& picker, const std::optional<QString>& savePath = std::nullopt);
    bool isBusy() const { return m_busy; }

private:
    bool m_busy = false;
};

EditTool& editTool();
