#pragma once
// The version check as the user meets it: the automatic one at start-up (ignored versions
// skipped, no progress shown, a dialog only for a newer version) and the manual one of the
// settings (a loading overlay, then the newer-version or the newest-version dialog).
class VersionCheckViewModel;

// `check` none: the program's holder.
void showVersion(bool useIgnoreList, bool isAutoCheck = true, VersionCheckViewModel* check = nullptr);
