#include "pages/edit/provider/save/editor_label_save.h"


namespace {

template <class F, class... A>
void call(const F& f, A&&... args)
{
    if (f)
        f(std::forward<A>(args)...);
}

} // namespace

bool checkNeedSave(const EditorLabelSaveParts& parts, const std::function<void()>& showPrompt)
{
    if (!parts.isChanged || !parts.isChanged())
        return false;
    call(showPrompt);
    return true;
}

void saveEditorLabel(const EditorLabelSaveParts& parts, std::function<void()> afterCapture,
                     std::function<void()> beforeCapture, EditTemplateViewModelSaveEX::SaveDone done,
                     LabelSaveContext context)
{
    call(beforeCapture);
    call(parts.showLoading, QStringLiteral("tips_saving"));
    call(parts.cancelTap);
    // Drawn at once from the label's elements in preview mode, which shows no selection: there
    // is nothing on screen to wait for before the capture.
    std::optional<QImage> preview;
    if (parts.captureLabel) {
        if (QImage picture = parts.captureLabel(); !picture.isNull())
            preview = std::move(picture);
    }
    call(afterCapture);
    EditTemplateViewModelSaveEX::SaveRequest request;
    if (parts.ribbonData)
        request.ribbonData = parts.ribbonData();
    request.picture = std::move(preview);
    EditTemplateViewModelSaveEX::saveTemplateToDB(
        parts.document, std::move(request),
        [parts, done = std::move(done)](const EditTemplateViewModelSaveEX::SaveResult& result) {
            call(parts.closeLoading);
            // The unsaved mark goes only once the label is stored: after a failed save the tab
            // still asks before it closes, so the work is not lost with it.
            if (result.ok()) {
                if (result.picturesMoved)
                    call(parts.movePictures, result.picturesMoved->from, result.picturesMoved->to);
                call(parts.setChanged, false);
                call(parts.toast, QStringLiteral("tips_saveSuccess"));
            } else {
                call(parts.toast, result.error);
            }
            call(done, result);
        },
        std::move(context));
}
