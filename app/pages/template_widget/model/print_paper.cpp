/*
 * Turns stored paper numbers and a printer model's comma-separated codes into PrintPaper kinds,
 * and checks label side lengths. all() is the list that both fromValue and offered walk, so a kind
 * left out of it is neither recognised nor offered. Model codes go through fixPapeType before they
 * are matched with kind values, because two of them are exchanged.
 */
#include "pages/template_widget/model/print_paper.h"

#include <QRegularExpression>

#include <cmath>

namespace PrintPaperEx {

QList<PrintPaper> all()
{
    return {PrintPaper::transparent, PrintPaper::gap,         PrintPaper::blackLabel,
            PrintPaper::tattooPaper, PrintPaper::singlePaper, PrintPaper::foldPaper};
}

std::optional<PrintPaper> fromValue(qint64 value)
{
    for (PrintPaper kind : all())
        if (qint64(kind) == value)
            return kind;
    return std::nullopt;
}

QString nameKey(PrintPaper kind)
{
    switch (kind) {
    case PrintPaper::transparent: return QStringLiteral("editor_continuousPaper");
    case PrintPaper::gap: return QStringLiteral("editor_gapPaper");
    case PrintPaper::blackLabel: return QStringLiteral("editor_blackmark");
    case PrintPaper::tattooPaper: return QStringLiteral("TattooPaper");
    case PrintPaper::singlePaper: return QStringLiteral("SingleSheet");
    case PrintPaper::foldPaper: return QStringLiteral("FoldingPaper");
    }
    return {};
}

QStringList fixPapeType(const QString& paperType)
{
    QStringList codes = paperType.split(QLatin1Char(','));
    // The else matters: two separate tests would turn "0" into "1" and straight back. "0,2"
    // becomes "1" and "2".
    for (QString& code : codes) {
        if (code == QLatin1String("0"))
            code = QStringLiteral("1");
        else if (code == QLatin1String("1"))
            code = QStringLiteral("0");
    }
    return codes;
}

qint64 firstPaperType(const QString& paperType)
{
    bool ok = false;
    // "0,2" gives 1. An empty string splits into one empty code, which is no number, so the result
    // is 0.
    const qint64 value = fixPapeType(paperType).value(0).toLongLong(&ok);
    return ok ? value : 0;
}

QList<PrintPaper> offered(const std::optional<QString>& modelPaperType)
{
    if (!modelPaperType)
        return all();
    // An empty code string is not the same as no model: it matches no kind and gives an empty
    // list.
    const QStringList codes = fixPapeType(*modelPaperType);
    QList<PrintPaper> kinds;
    for (PrintPaper kind : all())
        if (codes.contains(QString::number(qint64(kind))))
            kinds.append(kind);
    return kinds;
}

} // namespace PrintPaperEx

namespace LabelLength {

bool accept(double mm)
{
    return std::isfinite(mm) && mm >= kMinMM && mm <= kMaxMM;
}

std::optional<double> parse(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*\\d{1,7}(\\.\\d{0,6})?\\s*$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double mm = text.trimmed().toDouble(&ok);
    if (!ok || !accept(mm))
        return std::nullopt;
    return mm;
}

} // namespace LabelLength
