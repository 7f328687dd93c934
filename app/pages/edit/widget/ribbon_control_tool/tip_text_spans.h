#pragma once
// The runs of a help tip's text: words in square brackets (brackets included) are highlighted,
// the rest is plain; and the rich text that draws them.
#include <QList>
#include <QString>

struct TipTextRun {
    QString text;
    bool highlighted = false;
    bool operator==(const TipTextRun&) const = default;
};

namespace TipTextSpans {

// Every "[" up to the nearest following "]" is one highlighted run.
QList<TipTextRun> buildTextSpans(const QString& text);
// The runs as rich text: plain runs black, highlighted runs blue; the texts escaped.
QString toRichText(const QList<TipTextRun>& runs);

} // namespace TipTextSpans
