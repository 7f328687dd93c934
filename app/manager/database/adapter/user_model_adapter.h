#pragma once
// Stores UserModel records (type id 1) field by field under fixed indices, the access token
// only in its protected form.
#include "manager/database/box/record_adapter.h"
#include "pages/auth/model/user_model.h"
#include "manager/database/token_protector.h"

#include <memory>

class UserModelAdapter : public hive::RecordAdapter<UserModel> {
public:
    explicit UserModelAdapter(std::shared_ptr<const TokenProtector> protector)
        : m_protector(std::move(protector))
    {
    }
    quint32 typeId() const override { return 1; }
    QString kindName() const override { return QStringLiteral("UserModel"); }

protected:
    UserModel readRecord(hive::ByteReader& reader, const hive::TypeRegistry& registry) const override;
    void writeRecord(hive::ByteWriter& writer, const UserModel& record, const hive::TypeRegistry& registry) const override;

private:
    std::shared_ptr<const TokenProtector> m_protector;
};
