#pragma once
// The start-up sequence of the app, each step finished before the next.
#include "manager/database/box/hive_result.h"

#include <QStringList>
#include <QWidget>

#include <functional>

enum class StartUp {
    started,    // the root view is in place
    handedOver, // another instance runs and took the arguments; this process ends with 0
    failed,     // a step failed; the later steps did not run
};

StartUp startApplication(QWidget* view, const QStringList& arguments, const QString& dataDir);

// The text that tells the user in plain words why the program cannot run on its data folder
// `dataFolder` (read only, held by another program, the disk full, a database file too large),
// the system's own reason last, in the current language or the system's.
QString storageFailureText(const hive::HiveError& why, const QString& dataFolder);
// Shows that text; a message box over the window unless replaced (tests).
using StartUpNotice = std::function<void(QWidget* window, const QString& text)>;
void setStartUpNotice(StartUpNotice notice);
