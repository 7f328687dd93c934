#pragma once
// Reading a pasted share text: the code between the first two "✪" on one line, and the label
// the service keeps under it, stamped as received now.
#include "manager/net/net_operation.h"
#include "pages/edit/models/base/template_model.h"

#include <QString>

#include <functional>
#include <optional>

namespace ShareCode {

// The code of a share text; none when the text holds no "✪" pair on one line, or when what the
// pair encloses is no share code (empty, or anything but letters, digits, '-' and '_'), since
// such a text must never reach the request path.
std::optional<QString> shareCodeOf(const QString& text);

// The label shared under the text's code, with its times set to now and its local identity to
// the code; none when the text holds no share code (nothing is sent) or the service gave none.
void getShareTemplate(NetService& net, const QString& text, std::function<void(std::optional<TemplateModel>)> done);

} // namespace ShareCode
