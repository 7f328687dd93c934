/*
 * Splits a tip's text into plain and bracketed runs in reading order, then turns such a list into
 * one HTML string with a coloured span for each run.
 */
#include "pages/edit/widget/ribbon_control_tool/tip_text_spans.h"

#include <QRegularExpression>

namespace TipTextSpans {

QList<TipTextRun> buildTextSpans(const QString& text)
{
    // The lazy group ends at the first "]", and "." does not match a newline, so brackets split
    // over two lines stay plain.
    static const QRegularExpression bracketed(QStringLiteral("\\[(.*?)\\]"));
    QList<TipTextRun> runs;
    qsizetype from = 0;
    for (auto it = bracketed.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() > from)
            runs.append({text.mid(from, match.capturedStart() - from), false});
        runs.append({match.captured(0), true});
        from = match.capturedEnd();
    }
    // "a[b]c" gives "a", "[b]", "c"; empty text still gives one empty plain run, so the list is
    // never empty.
    if (from < text.size() || runs.isEmpty())
        runs.append({text.mid(from), false});
    return runs;
}

QString toRichText(const QList<TipTextRun>& runs)
{
    QString html;
    for (const TipTextRun& run : runs) {
        // Both values go in through one arg() call, so a "%1" inside the tip's own text is not
        // taken for a placeholder.
        html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(run.highlighted ? QStringLiteral("#2196f3") : QStringLiteral("#000000"), run.text.toHtmlEscaped());
    }
    return html;
}

} // namespace TipTextSpans
