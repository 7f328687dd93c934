#pragma once
// The outcome of one label upload to the cloud library, with its dialog title and message keys.
#include <QString>

enum class UploadTemplateRet { failed, success, canUpload, noimage };

namespace upload_template_ret {

QString titleKey(UploadTemplateRet value);
QString messageKey(UploadTemplateRet value);
// "UploadTemplateRet." followed by the value's name.
QString toString(UploadTemplateRet value);

} // namespace upload_template_ret
