#pragma once
// The three dialogs of the version check: a newer version is offered, this is the newest
// version, and the installer download.
#include "pages/home/model/version_model.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <memory>

class AppButton;
class QLabel;
class QProgressBar;
class VersionDownViewModel;

inline constexpr const char* kVersionDialogTag = "versionDialog";

class VersionCheckDialog : public QWidget {
    Q_OBJECT
public:
    explicit VersionCheckDialog(const VersionModel& answer, QWidget* parent = nullptr);
};

class VersionLatestDialog : public QWidget {
    Q_OBJECT
public:
    explicit VersionLatestDialog(const VersionModel& answer, QWidget* parent = nullptr);
};

class VersionDownDialog : public QWidget {
    Q_OBJECT
public:
    explicit VersionDownDialog(const QString& installUrl, QWidget* parent = nullptr);

    QProgressBar* progressBar() const { return m_bar; }
    QLabel* sizeText() const { return m_size; }
    AppButton* button() const { return m_button; }
    VersionDownViewModel& holder() const { return *m_holder; }

private:
    void rebuild();

    std::shared_ptr<VersionDownViewModel> m_holder;
    state::Subscription m_watch;
    QProgressBar* m_bar = nullptr;
    QLabel* m_size = nullptr;
    AppButton* m_button = nullptr;
};

// The size text of the download: empty without a total, else "1.5 MB / 20.0 MB".
QString downloadSizeText(std::optional<qint64> received, std::optional<qint64> total);

// Each opens its dialog in the common frame, titled "setting_CheckVersion".
void showVersionCheckDialog(const VersionModel& answer);
void showVersionLatestDialog(const VersionModel& answer);
void showVersionDownDialog(const QString& installUrl);
