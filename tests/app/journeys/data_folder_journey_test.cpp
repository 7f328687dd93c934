// A data folder the program cannot use: the start-up stops and tells the user in plain words what
// is wrong and with which folder, the system's own reason last, and no file path of the database.
#include "app/journeys/journey_app.h"

#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "startup/start_up.h"
#include "tool/file/file_tool.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// Checks the refusal a user reads when start-up cannot open its data folder. The first case runs
// the real start: a second HiveManager takes the folder in beforeStart, the JourneyApp then fails
// to start, and the one notice it gives is collected and checked at both ends. The second case
// needs no application: it hands made-up HiveError values to storageFailureText and compares whole
// sentences in English and German. The loaded language is shared by the whole process, so that
// case loads English again at its end.
TEST(DataFolderJourney, AFolderHeldByAnotherProgramSaysSoAndNamesTheFolder)
{
    // Lives outside the callback and is declared before the app, so it still holds the folder
    // while the app starts; a local inside beforeStart would let go of it before the start-up
    // tried to open it.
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
    // The reason is taken from strerror at run time, so the check follows the platform's own
    // wording for a lock that is already held.
    EXPECT_TRUE(text.endsWith(QStringLiteral("The system says: ") + QString::fromLocal8Bit(std::strerror(EWOULDBLOCK))))
        << text.toStdString();
    for (const char* raw : {"OS Error", "errno", ".lock", "Box '"})
        EXPECT_FALSE(text.contains(QLatin1String(raw))) << raw << ": " << text.toStdString();
}

TEST(DataFolderJourney, EachKindOfRefusalIsToldInPlainWordsWithTheSystemsReasonLast)
{
    // The reason and number go both into the raw message and into fields of their own, so a case
    // can tell which one the text was built from. The full disk shows it: systemReason says "The
    // disk is full", yet the expected text ends in "No space left on device", worded from osError.
    const auto osRefusal = [](int error, const QString& reason) {
        hive::HiveError e{hive::HiveError::Kind::Io,
                          QStringLiteral("Cannot open file, path = '/d/Database/keyvaluebox.lock': %1 (OS Error: errno = %2)")
                              .arg(reason)
                              .arg(error)};
        e.osError = error;
        e.systemReason = reason;
        return e;
    };
    // One byte past the limit of 2^31. No osError is set here; the two counts travel in fileBytes
    // and maxFileBytes and must reappear in the sentence.
    hive::HiveError tooLarge{hive::HiveError::Kind::Io, QStringLiteral("The file holds 2147483649 bytes, more than the 2147483648 a box may hold.")};
    tooLarge.fileBytes = 2147483649;
    tooLarge.maxFileBytes = 2147483648;
    // Carries neither an osError nor byte counts, so only the general sentence about damaged files
    // can be told.
    const hive::HiveError damaged{hive::HiveError::Kind::Io, QStringLiteral("The data file ends before its last live frame.")};
    // The database's own words stay in the log; the system's are worded by the toolkit, in the
    // interface's language where it knows them.
    const struct {
        const char* what;
        const char* language;
        hive::HiveError why;
        QString expected;
    } cases[] = {
        {"a read-only file system", "en", osRefusal(EROFS, QStringLiteral("Read-only file system")),
         QStringLiteral("The program cannot write to its data folder /d and will close. The system says: Read-only file system")},
        {"no right to write", "en", osRefusal(EACCES, QStringLiteral("Permission denied")),
         QStringLiteral("The program cannot write to its data folder /d and will close. The system says: Permission denied")},
        {"a full disk", "en", osRefusal(ENOSPC, QStringLiteral("The disk is full")),
         QStringLiteral("The program cannot use its data folder /d and will close. The system says: No space left on device")},
        {"a database file too large", "en", tooLarge,
         QStringLiteral("The program cannot use its data folder /d and will close. The system says: The database file holds 2147483649 "
                        "bytes, more than the 2147483648 it may hold.")},
        {"a damaged database", "en", damaged,
         QStringLiteral("The program cannot use its data folder /d and will close. The system says: The database files are damaged.")},
        {"no right to write, in German", "de", osRefusal(EACCES, QStringLiteral("Permission denied")),
         QStringLiteral("Das Programm kann nicht in seinen Datenordner /d schreiben und wird beendet. Meldung des Systems: Zugriff verweigert")},
        {"a full disk, in German", "de", osRefusal(ENOSPC, QStringLiteral("The disk is full")),
         QStringLiteral("Das Programm kann seinen Datenordner /d nicht verwenden und wird beendet. Meldung des Systems: Kein freier "
                        "Speicherplatz auf dem Gerät vorhanden")},
        {"a database file too large, in German", "de", tooLarge,
         QStringLiteral("Das Programm kann seinen Datenordner /d nicht verwenden und wird beendet. Meldung des Systems: Die "
                        "Datenbankdatei enthält 2147483649 Byte, mehr als die zulässigen 2147483648.")},
        {"a damaged database, in German", "de", damaged,
         QStringLiteral("Das Programm kann seinen Datenordner /d nicht verwenden und wird beendet. Meldung des Systems: Die "
                        "Datenbankdateien sind beschädigt.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before storageFailureText, which words its answer in the language loaded at
        // that moment.
        Localize::load(LocaleId(QString::fromLatin1(c.language)));
        const QString text = storageFailureText(c.why, QStringLiteral("/d"));
        EXPECT_EQ(text, c.expected) << text.toStdString();
        EXPECT_FALSE(text.contains(c.why.message)) << text.toStdString();
        // Wrapped in QByteArray to compare the characters; two plain char pointers would compare
        // addresses. The search heeds case, so "Datenbankdatei" and "Byte" pass while "database"
        // and "bytes" would not.
        if (QByteArray(c.language) != "en")
            for (const char* english : {"The", "disk", "Permission", "database", "bytes"})
                EXPECT_FALSE(text.contains(QLatin1String(english))) << english << ": " << text.toStdString();
    }
    Localize::load(LocaleId(QStringLiteral("en")));
}

} // namespace
