#include "pages/edit/models/base/record_support.h"

#include <QUuid>

namespace RecordSupport {

QString newUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString realText(double value)
{
    return JsonText::encode(Json(value));
}

} // namespace RecordSupport
