#pragma once
// The start-up sequence of the app, each step finished before the next.
#include <QStringList>
#include <QWidget>

enum class StartUp {
    started,    // the root view is in place
    handedOver, // another instance runs and took the arguments; this process ends with 0
    failed,     // a step failed; the later steps did not run
};

StartUp startApplication(QWidget* view, const QStringList& arguments, const QString& dataDir);
