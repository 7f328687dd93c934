#pragma once
// The rule for an acceptable e-mail address, matched against the whole text.
#include <QRegularExpression>

// Case-sensitive; a trailing line break or space makes the text unacceptable.
const QRegularExpression& emailRegExp();
bool isAcceptableEmail(const QString& text);
