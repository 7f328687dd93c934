#include "pages/edit/models/base/record_support.h"

namespace RecordSupport {

QString realText(double value)
{
    return JsonText::encode(Json(value));
}

} // namespace RecordSupport
