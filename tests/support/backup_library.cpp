#include "support/backup_library.h"

#include "manager/database/hive_manager.h"
#include "support/test_files.h"
#include "support/test_images.h"
#include "tool/id/random_sha1.h"

#include <QDir>

#include <gtest/gtest.h>

BackupContext backupContextIn(const QString& data, HiveManager& db, const QString& password)
{
    BackupContext context;
    context.db = &db;
    context.localRoot = data + QStringLiteral("/TemplateLocal");
    context.backupRoot = data + QStringLiteral("/Backup");
    context.restoreRoot = data + QStringLiteral("/tmpBackup");
    context.password = password;
    context.restorePrefix = [] { return QStringLiteral("Restore"); };
    context.reloadLocal = [] {};
    QDir().mkpath(context.localRoot);
    return context;
}

QByteArray labelPreview()
{
    return pngBytes(QSize(8, 6), Qt::blue);
}

TemplateModel addLocalLabel(const BackupContext& context, TemplateModel label)
{
    label.localDirectoryName = randomSHA1();
    const QString folder = context.localRoot + QLatin1Char('/') + label.localDirectoryName;
    writeFile(folder + QStringLiteral("/template.json"), templateModelToJson(label).toUtf8());
    writeFile(folder + QStringLiteral("/preview.png"), labelPreview());
    EXPECT_TRUE(context.db->templates().addTemplateModel(label));
    return label;
}
