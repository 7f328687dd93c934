/*
 * Stores UserModel as 18 numbered fields, with the access token held in protected form. Writing
 * passes the token through m_protector before the body is begun, and reading reverses this with
 * unprotect. The user id is the one required field; the others have fallbacks or stay empty.
 */
#include "manager/database/adapter/user_model_adapter.h"

#include "manager/database/adapter/record_fields.h"
#include "manager/database/box/value_codec.h"

using hive::RecordBodyWriter;
using hive::RecordFields;

UserModel UserModelAdapter::readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const
{
    const RecordFields f = RecordFields::read(reader, registry, "UserModel");
    UserModel u;
    u.id = f.requiredInteger(21);
    u.email = f.text(22);
    u.nickname = f.text(23);
    // The stored text is not the token itself, so it has to go through the counterpart of the
    // protect call in writeRecord.
    u.accessToken = m_protector->unprotect(f.text(24));
    u.avatar = f.text(25);
    u.emailVerification = f.integer(26, 0);
    // Falls back to 1, unlike the other numbers here, which fall back to 0.
    u.isSubscribe = f.integer(27, 1);
    u.language = f.text(28);
    u.systemLanguage = f.text(29);
    u.sub = f.text(30);
    u.uuid = f.text(31);
    u.amazonId = f.text(32);
    u.appleId = f.text(33);
    u.facebookId = f.text(34);
    u.googleId = f.text(35);
    u.verifyTime = f.optionalText(37);
    u.setCountryId = f.integer(42, 0);
    u.isDesigner = f.integer(43, 0);
    return u;
}

void UserModelAdapter::writeRecord(hive::ByteWriter& writer, const UserModel& u, const hive::TypeRegistry&) const
{
    // Protected before any field is written: a token that cannot be protected is not stored at all.
    const hive::Result<QString> token = m_protector->protect(u.accessToken);
    // Throwing here leaves the output untouched by this method, as the writer below emits its
    // count byte on construction.
    if (!token)
        throw hive::EncodeError(token.error().message);
    // 18 fields: 21 to 35 make 15, then 37, 42 and 43.
    RecordBodyWriter w(writer, 18);
    w.integer(21, u.id);
    w.text(22, u.email);
    w.text(23, u.nickname);
    w.text(24, token.value());
    w.text(25, u.avatar);
    w.integer(26, u.emailVerification);
    w.integer(27, u.isSubscribe);
    w.text(28, u.language);
    w.text(29, u.systemLanguage);
    w.text(30, u.sub);
    w.text(31, u.uuid);
    w.text(32, u.amazonId);
    w.text(33, u.appleId);
    w.text(34, u.facebookId);
    w.text(35, u.googleId);
    w.text(37, u.verifyTime);
    w.integer(42, u.setCountryId);
    w.integer(43, u.isDesigner);
}
