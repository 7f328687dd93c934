// Label folders a user left in the library without a record, met at start-up: the program
// starts whatever they hold, and what it cannot read is moved aside, not lost, and said once.
#include "app/journeys/journey_app.h"

#include "manager/database/hive_manager.h"
#include "manager/database/orphan_label_folders.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/home/home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kPipe = QStringLiteral("5123456789abcdef0123456789abcdef01234567");
const QString kByHand = QStringLiteral("6123456789abcdef0123456789abcdef01234567");
const QString kReadable = QStringLiteral("7123456789abcdef0123456789abcdef01234567");

// The texts of the labels shown in the window that carry `part`.
QStringList shownTexts(QWidget& window, const QString& part)
{
    QStringList texts;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // A toast may break a long path with zero-width spaces.
        const QString text = QString(label->text()).remove(QChar(0x200B));
        if (label->isVisible() && text.contains(part))
            texts << text;
    }
    return texts;
}

} // namespace

TEST(LibraryFolderJourney, AFifoOrABadFieldInALabelFolderNeitherHangsNorLosesTheFolder)
{
    QString library;
    JourneyApp::Options options;
    options.beforeStart = [&library](const QString& folder) {
        library = folder;
        // A non-blocking open returns at once: were the file opened as a plain one, this start
        // would wait for a writer for ever.
        QDir().mkpath(folder + QLatin1Char('/') + kPipe);
        ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QLatin1Char('/') + kPipe + QStringLiteral("/template.json")).constData(), 0600), 0);
        QByteArray byHand = templateModelToJson(makeTemplateModel(QStringLiteral("By hand"))).toUtf8();
        byHand.replace("\"height\":", "\"height\":\"tall\",\"was\":");
        writeFile(folder + QLatin1Char('/') + kByHand + QStringLiteral("/template.json"), byHand);
        writeFile(folder + QLatin1Char('/') + kByHand + QStringLiteral("/preview.png"), "hand png");
        writeFile(folder + QLatin1Char('/') + kReadable + QStringLiteral("/template.json"),
                  templateModelToJson(makeTemplateModel(QStringLiteral("Readable"))).toUtf8());
    };
    JourneyApp app(options);
    ASSERT_TRUE(app.started());
    ASSERT_NE(app.home(), nullptr);
    EXPECT_TRUE(app.home()->isVisible());

    const QString recovered = recoveredLabelFolder(library);
    EXPECT_EQ(recovered, app.dataFolder() + QStringLiteral("/Recovered"));
    EXPECT_FALSE(QFileInfo::exists(library + QLatin1Char('/') + kPipe));
    EXPECT_TRUE(QFileInfo::exists(recovered + QLatin1Char('/') + kPipe + QStringLiteral("/template.json")));
    EXPECT_EQ(readFile(recovered + QLatin1Char('/') + kByHand + QStringLiteral("/preview.png")), QByteArray("hand png"));
    EXPECT_TRUE(hiveDB().templates().checkHasTemplateModel(kReadable));

    const QStringList told = shownTexts(app.window(), QDir::toNativeSeparators(recovered));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().startsWith(QStringLiteral("Label folders that could not be read were moved to")))
        << told.front().toStdString();
    app.shot(QStringLiteral("library-folders-recovered"));
}
