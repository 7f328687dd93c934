/*
 * Checks how type ids map to the ids written in files and which registrations are refused. Two
 * empty record kinds share one adapter template, so a test can give different kinds the same id.
 */
#include "manager/database/box/type_registry.h"

#include <gtest/gtest.h>

using namespace hive;

namespace {

struct Dummy {
    bool operator==(const Dummy&) const = default;
};
struct Other {
    bool operator==(const Other&) const = default;
};

// Neither reads nor writes any bytes; only the id and the kind matter to the registry tests.
template <typename T>
class FixedAdapter : public RecordAdapter<T> {
public:
    explicit FixedAdapter(quint32 id)
        : m_id(id)
    {
    }
    quint32 typeId() const override { return m_id; }
    QString kindName() const override { return QStringLiteral("Fixed"); }

protected:
    T readRecord(ByteReader&, const TypeRegistry&) const override { return T{}; }
    void writeRecord(ByteWriter&, const T&, const TypeRegistry&) const override {}

private:
    quint32 m_id;
};

} // namespace

TEST(TypeRegistryTest, StoredTypeIds)
{
    // Ids up to 223 are shifted by 32 and end at 255, the last single byte. From 224 on the shift
    // is 96, so 224 becomes 320 and 65439 becomes 65535, the largest 16-bit number; 65440 has no
    // stored form.
    const struct {
        quint32 typeId;
        std::optional<quint32> stored;
    } cases[] = {{0, 32}, {7, 39}, {200, 232}, {223, 255}, {224, 320}, {65439, 65535}, {65440, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeId);
        EXPECT_EQ(TypeRegistry::storedTypeId(c.typeId), c.stored);
    }
}

TEST(TypeRegistryTest, RefusesOutOfRangeAndDuplicates)
{
    TypeRegistry registry;
    EXPECT_FALSE(registry.registerAdapter(std::make_shared<FixedAdapter<Dummy>>(65440)).ok());
    ASSERT_TRUE(registry.registerAdapter(std::make_shared<FixedAdapter<Dummy>>(5)).ok());
    const Status again = registry.registerAdapter(std::make_shared<FixedAdapter<Other>>(5));
    ASSERT_FALSE(again.ok());
    EXPECT_TRUE(again.error().message.contains(QLatin1String("5")));
    // A refused adapter must not stay behind under its kind.
    EXPECT_EQ(registry.byKind(typeid(Other)), nullptr);
    EXPECT_NE(registry.byStoredId(37), nullptr);
    // Lookup goes by stored id, so type 5 is found at 5 + 32 = 37 and not at 5.
    EXPECT_EQ(registry.byStoredId(5), nullptr);
}
