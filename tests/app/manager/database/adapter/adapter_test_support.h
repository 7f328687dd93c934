#pragma once
// A registry with the program's adapters (token key in a temporary folder) and helpers that
// write and read whole values and hand-made record bodies.
#include "manager/database/adapter/register_adapters.h"
#include "manager/database/box/value_codec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

class AdapterFixture : public ::testing::Test {
protected:
    AdapterFixture()
    {
        protector = std::make_shared<TokenProtector>(dir.path() + QStringLiteral("/token.key"));
        EXPECT_TRUE(registerAdapters(registry, protector).ok());
    }

    template <typename T>
    QByteArray write(const T& record)
    {
        auto bytes = hive::encodeValueBytes(hive::HiveValue::record(record), registry);
        EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().message.toStdString());
        return bytes.ok() ? bytes.value() : QByteArray();
    }

    template <typename T>
    std::optional<T> read(const QByteArray& bytes, QString* error = nullptr)
    {
        auto value = hive::decodeValueBytes(bytes, registry);
        if (!value.ok()) {
            if (error)
                *error = value.error().message;
            return std::nullopt;
        }
        const T* record = value.value().template recordAs<T>();
        return record ? std::optional<T>(*record) : std::nullopt;
    }

    template <typename T>
    T roundTrip(const T& record)
    {
        const std::optional<T> back = read<T>(write(record));
        EXPECT_TRUE(back.has_value());
        return back.value_or(record);
    }

    // A stored record made by hand: its stored type id, the count, then the pairs as given.
    static QByteArray body(quint8 storedTypeId, std::initializer_list<std::pair<quint8, hive::HiveValue>> pairs)
    {
        hive::TypeRegistry plain;
        hive::ByteWriter w;
        w.writeByte(storedTypeId);
        w.writeByte(quint8(pairs.size()));
        for (const auto& [index, value] : pairs) {
            w.writeByte(index);
            hive::encodeValue(w, value, plain);
        }
        return w.bytes();
    }

    QTemporaryDir dir;
    hive::TypeRegistry registry;
    std::shared_ptr<TokenProtector> protector;
};
