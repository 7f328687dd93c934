#pragma once
// Checks texts from outside (codes, device names, file names, digests) before they become a
// segment of a request path, and percent-encodes them; a text that fails gives none, and
// the caller then sends no request.
#include <QString>

#include <optional>

enum class SegmentRule {
    code,        // share and e-mail codes: ASCII letters, digits, '-' and '_', 1 to 64
    deviceName,  // printer model names: letters and digits of any script, blank and -_.,()+#, 1 to 128
    md5,         // 32 hexadecimal digits, or empty
    fileName,    // service file names: ASCII letters, digits, '.', '-' and '_', no leading '.'
    token,       // access tokens: ASCII letters, digits and -._~+/=
};

std::optional<QString> pathSegment(const QString& text, SegmentRule rule);
