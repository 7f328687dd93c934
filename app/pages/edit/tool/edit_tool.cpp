#include "pages/edit/tool/edit_tool.h"

#include "common/log/llog.h"
#include "tool/file/file_tool_ex.h"
#include "widget/overlay/app_overlay.h"

#include <QDir>

EditTool::SelectResult EditTool::selectImage(const ImageTool::FilePicker& picker, const std::optional<QString>& savePath)
{
    // A picker opened by an earlier call is still open (its dialog runs its own event loop).
    if (m_busy)
        return {};
    m_busy = true;
    ImageToolData data = ImageTool::openImageGetData(picker);
    m_busy = false;

    if (data.isCancelled) {
        ImageToolData cancelled;
        cancelled.isCancelled = true;
        return {cancelled, {}};
    }
    if (!data.bytes || data.bytes->isEmpty() || !(data.width > 0) || !(data.height > 0)) {
        showToastLocalize(QStringLiteral("TheOperationFailed,pleaseTryAgain"));
        return {};
    }
    if (savePath) {
        QDir().mkpath(*savePath);
        // Under the picked name, or name(1), name(2)… so that no file of the folder is replaced.
        const FileToolEX::CopyResult copy = FileToolEX::copyFile(data.path, *savePath);
        if (!copy.ok())
            return {{}, copy.error};
        llog().d(QStringLiteral("写入地址 ") + copy.path);
        data.path = copy.path;
    }
    return {data, {}};
}

EditTool& editTool()
{
    static EditTool instance;
    return instance;
}
