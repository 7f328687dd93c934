/*
 * Checks how a later start of the program passes its arguments to the one already running. Two
 * SingleInstance objects in one process play the two starts: the first listens under an id, the
 * second hands over under the same id and the event loop delivers the message. The socket name and
 * the JSON form of the message are checked on their own.
 */
#include "startup/single_instance.h"

#include "env/env.h"

#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

TEST(SingleInstance, SecondStartHandsItsArgumentsToTheFirst)
{
    // A fresh id for each run, so that it cannot meet a listener of another run.
    const QString id = QStringLiteral("testOneEXE") + QUuid::createUuid().toString(QUuid::Id128);
    QList<QStringList> received;
    SingleInstance first;
    // False means that nobody was listening and this instance now does; true means that the
    // arguments were handed over.
    ASSERT_FALSE(first.handOverOrListen(id, {QStringLiteral("a")}, [&](const QStringList& args) { received.append(args); }));

    SingleInstance second;
    // A space, a non-ASCII letter and an empty argument must all arrive unchanged.
    const QStringList arguments{QStringLiteral("--open"), QStringLiteral("label ü.json"), QString()};
    EXPECT_TRUE(second.handOverOrListen(id, arguments, [](const QStringList&) { ADD_FAILURE() << "second listened"; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(received, QList<QStringList>{arguments});
}

TEST(SingleInstance, NamesDifferByBrandAndCarryNoPathSeparator)
{
    const QString quorventa = SingleInstance::socketName(QStringLiteral("quorventaOneEXE"));
    const QString druma = SingleInstance::socketName(QStringLiteral("drumaOneEXE"));
    EXPECT_NE(quorventa, druma);
    EXPECT_TRUE(quorventa.startsWith(QStringLiteral("quorventaOneEXE-")));
    EXPECT_FALSE(quorventa.contains(QLatin1Char('/')));
    EXPECT_EQ(SingleInstance::brandIdentifier(), kIsQuorventa ? QStringLiteral("quorventaOneEXE") : QStringLiteral("drumaOneEXE"));
}

TEST(SingleInstance, ArgumentMessages)
{
    struct Case {
        QByteArray bytes;
        std::optional<QStringList> arguments;
    } cases[] = {
        {R"(["a","b c"])", QStringList{QStringLiteral("a"), QStringLiteral("b c")}},
        {"[]", QStringList{}},
        {R"(["a",1])", std::nullopt},
        {R"({"a":1})", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        // An empty array is a valid message without arguments, which differs from nullopt for a
        // rejected one; a single element that is not a string rejects the whole array.
        EXPECT_EQ(decodeArguments(c.bytes), c.arguments);
    }
    EXPECT_EQ(decodeArguments(encodeArguments({QStringLiteral("ü"), QStringLiteral("\"")})),
              (QStringList{QStringLiteral("ü"), QStringLiteral("\"")}));
}

} // namespace
