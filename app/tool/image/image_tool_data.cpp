/*
 * Looks at the disk anew on each call; a directory gives false.
 */
#include "tool/image/image_tool_data.h"

#include <QFileInfo>

bool ImageToolData::hasImage() const
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}
