/*
 * Chooses the message keys and a printable name for an upload outcome.
 */
#include "pages/template_widget/model/upload_template_ret.h"

namespace upload_template_ret {

QString titleKey(UploadTemplateRet value)
{
    switch (value) {
    case UploadTemplateRet::success:
        return QStringLiteral("uploadSuccess");
    case UploadTemplateRet::canUpload:
        return QStringLiteral("canUpload");
    case UploadTemplateRet::failed:
    // A missing image shares the general failure title; only messageKey tells the two apart, with
    // "imageFileBad".
    case UploadTemplateRet::noimage:
        break;
    }
    return QStringLiteral("uploadFailed");
}

QString messageKey(UploadTemplateRet value)
{
    switch (value) {
    case UploadTemplateRet::failed:
        return QStringLiteral("uploadFailed");
    case UploadTemplateRet::success:
        return QStringLiteral("uploadSuccess");
    case UploadTemplateRet::canUpload:
        // This outcome has a title but no message, so the key is empty.
        return QString();
    case UploadTemplateRet::noimage:
        break;
    }
    return QStringLiteral("imageFileBad");
}

QString toString(UploadTemplateRet value)
{
    // Indexed by the enumerator's number, so the order must follow the enum: canUpload is 2 and
    // picks the third name.
    static const char* const kNames[] = {"failed", "success", "canUpload", "noimage"};
    return QStringLiteral("UploadTemplateRet.") + QLatin1String(kNames[int(value)]);
}

} // namespace upload_template_ret
