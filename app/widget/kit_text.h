#pragma once
// The kit's texts: every text handed to the kit is a message key, shown as its message in the
// current language; a text that is no key shows unchanged.
#include <QObject>
#include <QString>

#include <functional>

QString kitText(const QString& key);

// Calls `refresh` after every change of the language, until `owner` is destroyed.
void onLanguageChanged(QObject* owner, std::function<void()> refresh);
