#pragma once
// One listed file: its path and the lower-case hexadecimal MD5 of its content.
#include <QString>

struct FileInfoModel {
    QString path;
    QString md5;
    bool operator==(const FileInfoModel&) const = default;
};
