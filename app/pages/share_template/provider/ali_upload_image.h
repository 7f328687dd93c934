#pragma once
// Puts one local file into the cloud object storage under a fresh key and answers the address
// anyone can read it at.
#include "pages/share_template/model/ali_yun_oss_model.h"

#include <QString>

#include <functional>
#include <optional>

struct AliUploadResult {
    // None: no file at the path (or one outside the program's picture folders), nothing sent.
    // Empty: the storage answered with a status other than 200.
    std::optional<QString> address;
    // A transfer error (network, time-out, unusable credentials); the address is then none.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// folder + the file's name without its extension + random + the extension with its dot.
QString objectStorageKey(const QString& folder, const QString& filePath, const QString& random);

// `done` runs once, later, on the UI thread.
void aliUploadImage(const QString& filePath, const AliYunOssModel& credentials, std::function<void(AliUploadResult)> done);
