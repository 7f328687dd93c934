#include "pages/edit/models/base/record_support.h"

#include <QRandomGenerator>
#include <QUuid>

#include <array>

namespace RecordSupport {

QString newUUID()
{
    // These name elements, frames and labels, and an undo makes one for every frame it puts back:
    // the securely seeded global generator serves them, where QUuid::createUuid asks the system
    // generator, whose hardware instruction is slow on some virtual machines.
    std::array<quint32, 4> words;
    QRandomGenerator::global()->fillRange(words.data(), words.size());
    QByteArray bytes(reinterpret_cast<const char*>(words.data()), 16);
    bytes[6] = char((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = char((bytes[8] & 0x3F) | 0x80); // the RFC 4122 variant
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces);
}

QString realText(double value)
{
    return JsonText::encode(Json(value));
}

} // namespace RecordSupport
