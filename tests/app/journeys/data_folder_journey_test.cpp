// A data folder the program cannot use: the start-up stops and tells the user in plain words what
// is wrong and with which folder, the system's own reason last, and no file path of the database.
#include "app/journeys/journey_app.h"

#include "manager/database/hive_manager.h"
#include "startup/start_up.h"
#include "tool/file/file_tool.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

TEST(DataFolderJourney, AFolderHeldByAnotherProgramSaysSoAndNamesTheFolder)
{
    std::optional<HiveManager> otherProgram;
    QStringList notices;
    QString dataFolder;
    JourneyApp::Options options;
    options.beforeStart = [&](const QString&) {
        dataFolder = fileTool().appDataSaveDirectoryPath();
        otherProgram.emplace();
        ASSERT_TRUE(otherProgram->initDB(dataFolder).ok());
        setStartUpNotice([&](QWidget*, const QString& text) { notices.append(text); });
    };
    JourneyApp app(options);
    EXPECT_FALSE(app.started());
    ASSERT_EQ(notices.size(), 1);
    const QString text = notices.first();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Another program is using the data folder ") + QDir::toNativeSeparators(dataFolder)))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("The system says: ") + QString::fromLocal8Bit(std::strerror(EWOULDBLOCK))))
        << text.toStdString();
    for (const char* raw : {"OS Error", "errno", ".lock", "Box '"})
        EXPECT_FALSE(text.contains(QLatin1String(raw))) << raw << ": " << text.toStdString();
}

TEST(DataFolderJourney, EachKindOfRefusalIsToldInPlainWordsWithTheSystemsReasonLast)
{
    const auto osRefusal = [](int error, const QString& reason) {
        hive::HiveError e{hive::HiveError::Kind::Io,
                          QStringLiteral("Cannot open file, path = '/d/Database/keyvaluebox.lock': %1 (OS Error: errno = %2)")
                              .arg(reason)
                              .arg(error)};
        e.osError = error;
        e.systemReason = reason;
        return e;
    };
    const struct {
        const char* what;
        hive::HiveError why;
        QString expected;
    } cases[] = {
        {"a read-only file system", osRefusal(EROFS, QStringLiteral("Read-only file system")),
         QStringLiteral("The program cannot write to its data folder /d and will close. The system says: Read-only file system")},
        {"no right to write", osRefusal(EACCES, QStringLiteral("Permission denied")),
         QStringLiteral("The program cannot write to its data folder /d and will close. The system says: Permission denied")},
        {"a full disk", osRefusal(ENOSPC, QStringLiteral("The disk is full")),
         QStringLiteral("The program cannot use its data folder /d and will close. The system says: The disk is full")},
        {"a database file too large",
         hive::HiveError{hive::HiveError::Kind::Io, QStringLiteral("The file holds 2147483649 bytes, more than the 2147483648 a box may hold.")},
         QStringLiteral("The program cannot use its data folder /d and will close. The system says: The file holds 2147483649 bytes, "
                        "more than the 2147483648 a box may hold.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(storageFailureText(c.why, QStringLiteral("/d")), c.expected);
    }
}

} // namespace
