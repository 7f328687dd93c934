#pragma once
// The consent dialog: opened when a gated action starts without consent; its OK gives it.
#include <functional>

// Returns at once. OK closes the dialog, ticks the consent, then runs `onOK` when given;
// Cancel and the close cross change nothing.
void showNeedAgreement(std::function<void()> onOK = {});
