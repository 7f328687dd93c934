#pragma once
// The address of the help centre for the chosen printer model and the language of the moment,
// asked afresh at every call.
#include <QString>

#include <functional>

// `done` gets the address, or "" when the service gave none (its client has told the user).
void getHelpCenterURL(std::function<void(const QString& address)> done);
