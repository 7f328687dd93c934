/*
 * Derives a print size from the content length and logs the outcome.
 */
#include "tool/image/pdf417_size_calculator.h"

#include "common/log/console.h"

namespace PDF417SizeCalculator {

QSizeF calculator417Size(const QString& content)
{
    // Rounds up: 17 code units give 2 rows and a height of 10; empty content gives height 6.
    const qsizetype rows = (content.size() + 15) / 16;
    if (rows > 90) {
        consoleLine(QStringLiteral("内容太长，超出PDF417的最大行数。"));
        return QSizeF(0, 0);
    }
    const QSizeF size(38, double(rows) * 2 + 6);
    consoleLine(QStringLiteral("PDF417 width: %1 mm, height: %2 mm").arg(size.width()).arg(size.height()));
    return size;
}

} // namespace PDF417SizeCalculator
