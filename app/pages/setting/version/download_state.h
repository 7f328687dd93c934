#pragma once
// Where the installer download stands: under way (with the sizes once the server named its
// total), failed, or finished.
#include <QtGlobal>

#include <optional>

struct DownloadState {
    std::optional<double> progress;  // received / total, 0 … 1
    std::optional<qint64> received;
    std::optional<qint64> total;
    bool isCompleted = false;

    static DownloadState inProgress(double progress, std::optional<qint64> received = {}, std::optional<qint64> total = {})
    {
        return {progress, received, total, false};
    }
    static DownloadState error() { return {}; }
    static DownloadState completed() { return {{}, {}, {}, true}; }

    bool operator==(const DownloadState&) const = default;
};
