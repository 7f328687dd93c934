#pragma once
// The one entry to the sign-in dialog (the user box and actions that need a signed-in user).
// Returns at once; a sign-in shows in the user holder, nothing is reported back.
void loginDialog(bool showNeedLogin = false);
