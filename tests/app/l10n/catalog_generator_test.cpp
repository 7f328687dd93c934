// The catalog generator is the gate every language file passes at build time.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The good key list. Its order is binding for the catalogs, and values=3 says the message takes
// {0} to {2}.
const char* const kKeys = "# keys\nNewTemplate\nbutton_ok\nloding\nprintHistoryPage values=3\n";

// Runs the real generator as a separate process over files written into a temporary directory. A
// test writes keys.txt and its catalogs first, then calls generate(), and judges the run by the
// exit code and the error output.
class CatalogGeneratorTest : public ::testing::Test {
protected:
    // WriteOnly truncates, so writing a name again replaces the earlier content.
    void write(const QString& name, const QByteArray& content)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Runs the generator over the named catalogs; the exit code and what it reported.
    std::pair<int, QString> generate(const QStringList& catalogs)
    {
        // The script and the Python interpreter come in as build macros. Output and stamp go to
        // the temporary directory too, so a run leaves the build's own generated sources alone.
        QStringList args{QStringLiteral(QV_GENERATOR), "--keys", dir.filePath("keys.txt"), "--out",
                         dir.filePath("out"), "--stamp", dir.filePath("stamp")};
        for (const QString& catalog : catalogs)
            args << dir.filePath(catalog);
        QProcess process;
        process.start(QStringLiteral(QV_PYTHON), args);
        // Also false when the interpreter could not be started. This has to be EXPECT, as ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }

    // New for each test and deleted with its contents when the fixture goes.
    QTemporaryDir dir;
};

TEST_F(CatalogGeneratorTest, ValidCatalogsGenerateSources)
{
    write("keys.txt", kKeys);
    write("en.json", R"js({"localeName": "en", "messages": {"NewTemplate": "New", "button_ok": "OK",
        "loding": "loading...", "printHistoryPage": "{0} - {1}({2})"}})js");
    // A catalog other than the reference may leave a key out, provided it lists it under "absent".
    write("tr.json", R"js({"localeName": "tr", "absent": ["loding"], "messages": {"NewTemplate": "Yeni",
        "button_ok": "Tamam", "printHistoryPage": "{0} - {1}({2})"}})js");
    const auto [code, errors] = generate({"en.json", "tr.json"});
    EXPECT_EQ(code, 0) << errors.toStdString();
    // One source per catalog, plus the two files shared by all of them.
    for (const char* file : {"messages_en.cpp", "messages_tr.cpp", "messages_all.cpp", "localize_accessors.h"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out/") + file))) << file;
}

TEST_F(CatalogGeneratorTest, FaultyCatalogsStopTheBuild)
{
    // Each row breaks one rule, and message is a piece of the error expected for it. Matching that
    // piece matters: the exit code alone would also be non-zero if the generator stopped for some
    // other reason. The row with broken JSON looks only for the file's name.
    const struct {
        const char* name;
        const char* keys;  // nullptr: the good key list
        const char* catalog;
        const char* message;
    } cases[] = {
        {"out of order", nullptr,
         R"js({"localeName": "en", "messages": {"button_ok": "OK", "NewTemplate": "New", "loding": "l", "printHistoryPage": "{0} - {1}({2})"}})js",
         "stands where"},
        {"missing key", nullptr,
         R"js({"localeName": "en", "messages": {"NewTemplate": "New", "button_ok": "OK", "printHistoryPage": "{0} - {1}({2})"}})js",
         "missing keys: loding"},
        {"extra key", nullptr,
         R"js({"localeName": "en", "messages": {"NewTemplate": "New", "button_ok": "OK", "loding": "l", "printHistoryPage": "{0} - {1}({2})", "zzz": "z"}})js",
         "no key of the key list"},
        {"duplicate key", nullptr,
         R"js({"localeName": "en", "messages": {"NewTemplate": "New", "NewTemplate": "Neu", "button_ok": "OK", "loding": "l", "printHistoryPage": "{0} - {1}({2})"}})js",
         "appears twice"},
        {"empty text", nullptr,
         R"js({"localeName": "en", "messages": {"NewTemplate": "", "button_ok": "OK", "loding": "l", "printHistoryPage": "{0} - {1}({2})"}})js",
         "non-empty text"},
        {"line break", nullptr,
         R"js({"localeName": "en", "messages": {"NewTemplate": "New\nline", "button_ok": "OK", "loding": "l", "printHistoryPage": "{0} - {1}({2})"}})js",
         "line break"},
        {"value missing", nullptr,
         R"js({"localeName": "en", "messages": {"NewTemplate": "New", "button_ok": "OK", "loding": "l", "printHistoryPage": "{0} - {1}"}})js",
         "each of {0}..{2}"},
        {"page range reworded", nullptr,
         R"js({"localeName": "en", "messages": {"NewTemplate": "New", "button_ok": "OK", "loding": "l", "printHistoryPage": "{0} – {1} ({2})"}})js",
         "must be exactly"},
        {"absent in the reference", nullptr,
         R"js({"localeName": "en", "absent": ["loding"], "messages": {"NewTemplate": "New", "button_ok": "OK", "printHistoryPage": "{0} - {1}({2})"}})js",
         "must hold every key"},
        {"key list out of order", "button_ok\nNewTemplate\n",
         R"js({"localeName": "en", "messages": {"button_ok": "OK", "NewTemplate": "New"}})js", "out of order"},
        {"not json", nullptr, "{\"localeName\": \"en\", ", "en.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are rewritten for every row, so no row sees the content of the one before. A
        // row brings its own key list only when the list itself is at fault.
        write("keys.txt", c.keys ? QByteArray(c.keys) : QByteArray(kKeys));
        write("en.json", c.catalog);
        // en.json is the reference the other catalogs are held to, which is why the "absent" list
        // that tr.json may have is refused here.
        const auto [code, errors] = generate({"en.json"});
        EXPECT_NE(code, 0);
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << errors.toStdString();
    }
}

TEST_F(CatalogGeneratorTest, CatalogNameMustMatchItsFile)
{
    write("keys.txt", "button_ok\n");
    // With a single key and correct texts in both catalogs, the one thing left to refuse is that
    // de.json calls itself fr.
    write("en.json", R"js({"localeName": "en", "messages": {"button_ok": "OK"}})js");
    write("de.json", R"js({"localeName": "fr", "messages": {"button_ok": "OK"}})js");
    const auto [code, errors] = generate({"en.json", "de.json"});
    EXPECT_NE(code, 0);
    // The error names the file that the localeName calls for, not the one that was read.
    EXPECT_TRUE(errors.contains("fr.json")) << errors.toStdString();
}

} // namespace
