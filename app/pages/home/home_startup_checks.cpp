/*
 * Runs two delayed checks for the home page, each guarded by a flag that is set on the first pass,
 * so later calls to run() do nothing more. The e-mail reminder also keeps a stored yes/no per
 * user, which outlives the page and decides whether the dialog comes back.
 */
#include "pages/home/home_startup_checks.h"

#include "common/clock/timer.h"
#include "env/env.h"
#include "manager/database/hive_manager.h"
#include "manager/screen/screen_manage.h"
#include "widget/dialog/custom_dialog.h"

HomeStartupChecks::HomeStartupChecks(StartupCheckServices services)
    : m_services(std::move(services))
{
}

QString HomeStartupChecks::reminderKey(qint64 userId)
{
    return QStringLiteral("NeedBindEmail-") + QString::number(userId);
}

HiveKeyValueEx HomeStartupChecks::store() const
{
    // Fetched anew on each call; without a store service it falls back to the program's database.
    return m_services.store ? m_services.store() : hiveDB().keyValue();
}

void HomeStartupChecks::run(QObject* guard)
{
    verCheck(guard);
    checkNeedBindEmail(guard);
}

void HomeStartupChecks::verCheck(QObject* guard)
{
    // An app store build leaves here before the flag is set, so it starts no version check at all.
    if (Env::isAppStore || m_versionCheckStarted)
        return;
    m_versionCheckStarted = true;
    if (m_services.versionCheck)
        runAfter(guard, kVersionDelayMs, m_services.versionCheck);
}

void HomeStartupChecks::checkNeedBindEmail(QObject* guard)
{
    if (m_emailConsidered)
        return;
    // Set before the user is looked up: if nobody is signed in now, a later sign-in doesn't bring
    // up the reminder on this page.
    m_emailConsidered = true;
    const std::optional<UserModel> user = m_services.signedInUser ? m_services.signedInUser() : std::nullopt;
    if (!user || user->email.isEmpty() || user->emailVerification != 0)
        return;
    // One key per user, for example "NeedBindEmail-42" for id 42, so one user's refusal doesn't
    // silence another's reminder.
    const QString key = reminderKey(user->id);
    HiveKeyValueEx settings = store();
    if (settings.hasValue(key)) {
        const std::optional<hive::HiveValue> value = settings.getValue(key);
        // A stored value that is missing or not a bool gives a null pointer here and counts as a
        // refusal.
        const bool* remind = value ? value->get<bool>() : nullptr;
        if (!remind || !*remind)
            return;
    } else {
        // Only the dialog's cancel button turns this to false; after "verifyNow" it stays true, so
        // a user who is still unverified is asked again by the next page.
        settings.addKeyValue(key, true);
    }
    // Services, key and user are captured by value, so the dialog's callbacks don't use this
    // object.
    runAfter(guard, kEmailDelayMs, [services = m_services, key, user = *user] {
        customDialog({.title = QStringLiteral("verifyEmail"),
                      .content = QStringLiteral("verifyEmailForSecurity"),
                      .oktitle = QStringLiteral("verifyNow"),
                      .cancelTitle = QStringLiteral("noRemind"),
                      .onOK = [services, user] {
                          if (user.emailVerification == 0 && services.openEmailCheck)
                              services.openEmailCheck(user.email);
                      },
                      .onCancel = [storeOf = services.store, key] {
                          (storeOf ? storeOf() : hiveDB().keyValue()).addKeyValue(key, false);
                      },
                      .width = uiRatio(500),
                      .height = uiRatio(300),
                      .clickMaskDismiss = false});
    });
}
