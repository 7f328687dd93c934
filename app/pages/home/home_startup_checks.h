#pragma once
// The home page's start-up checks after the printer-model chooser: the automatic version
// check 1 s after the first build, and the reminder to verify the e-mail address of a
// signed-in user 2 s after it. Each acts at most once per home page.
#include "manager/database/hive_key_value_ex.h"
#include "pages/auth/model/user_model.h"

#include <QObject>

#include <functional>
#include <optional>

struct StartupCheckServices {
    // The signed-in user; none when nobody is signed in.
    std::function<std::optional<UserModel>()> signedInUser;
    // The e-mail verification dialog for the address, without an automatic code request.
    std::function<void(const QString& email)> openEmailCheck;
    // None: the program's database.
    std::function<HiveKeyValueEx()> store;
    // The automatic version check (ignored versions skipped, nothing shown unless newer);
    // none: no check.
    std::function<void()> versionCheck;
};

class HomeStartupChecks {
public:
    static constexpr qint64 kVersionDelayMs = 1000;
    static constexpr qint64 kEmailDelayMs = 2000;

    explicit HomeStartupChecks(StartupCheckServices services = {});

    // Both checks, in order; `guard` is the home page.
    void run(QObject* guard);
    void verCheck(QObject* guard);
    void checkNeedBindEmail(QObject* guard);

    // "NeedBindEmail-" + the user's id.
    static QString reminderKey(qint64 userId);

private:
    HiveKeyValueEx store() const;

    StartupCheckServices m_services;
    bool m_versionCheckStarted = false;
    bool m_emailConsidered = false;
};
