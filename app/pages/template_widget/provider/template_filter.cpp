/*
 * Tests labels by size, name and device and sorts those that pass. Sizes are compared as pairs of
 * numbers, so SizeMatcher parses the filter's size texts once and fliterModel compares each
 * label's sides with them directly. compareSizeWithList uses the same matcher for a label size
 * given as text. The functions keep no state between calls.
 */
#include "pages/template_widget/provider/template_filter.h"

#include "common/extension/double_extension.h"
#include "common/log/llog.h"

#include <QDateTime>

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace TemplateFilter {
namespace {

// 50 becomes "50.0" and 40.3 stays as it is. Exponent forms, "inf" and "nan" contain an e or n and
// get no ".0".
QString shortestDecimal(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

using Size = std::pair<double, double>;

// Both parts of "WxH" as numbers; none, with `error` set, when a part is no number.
std::optional<Size> parseSize(const QString& text, bool& twoParts, QString& error)
{
    // "50x30" gives two parts; "50" or "50x30x2" does not, which is reported through twoParts
    // alone, without an error text.
    const QStringList parts = text.split(QLatin1Char('x'));
    twoParts = parts.size() == 2;
    if (!twoParts)
        return std::nullopt;
    bool okW = false;
    bool okH = false;
    // Spaces around a number are allowed, so "50 x 30" reads as 50 and 30.
    const double w = parts[0].trimmed().toDouble(&okW);
    const double h = parts[1].trimmed().toDouble(&okH);
    if (!okW || !okH) {
        error = QStringLiteral("FormatException: Invalid double ") + (okW ? parts[1] : parts[0]);
        return std::nullopt;
    }
    return Size{w, h};
}

void logParseError(const QString& error) { llog().d(QStringLiteral("解析错误: ") + error); }

// The list read once: the sizes up to the first entry that is not two parts.
struct SizeMatcher {
    // An entry that is not two parts ends the reading but keeps the sizes before it: of "50x30",
    // "abc", "40x20" just the first can match. A two-part entry with a bad number, such as "50xa",
    // clears valid, and callers then treat the whole list as matching nothing.
    std::vector<Size> sizes;
    bool valid = true;  // no entry failed to parse as a number

    explicit SizeMatcher(const QStringList& list)
    {
        for (const QString& entry : list) {
            bool twoParts = false;
            QString error;
            const std::optional<Size> size = parseSize(entry, twoParts, error);
            if (!twoParts)
                return;
            if (!size) {
                logParseError(error);
                valid = false;
                return;
            }
            sizes.push_back(*size);
        }
    }

    bool matches(double w, double h) const
    {
        // Exact comparison in the order width, height: "50x30" and "50.0x30.0" are the same size,
        // 30x50 is another. An empty list matches nothing.
        return std::any_of(sizes.begin(), sizes.end(), [w, h](const Size& s) { return s.first == w && s.second == h; });
    }
};

} // namespace

QString sizeText(double width, double height) { return shortestDecimal(width) + QLatin1Char('x') + shortestDecimal(height); }

QString shortSizeText(double width, double height)
{
    return doubleExtione::stringToIntOrDouble(width) + QLatin1Char('x') + doubleExtione::stringToIntOrDouble(height);
}

bool compareSizeWithList(const QString& size, const QStringList& list)
{
    bool twoParts = false;
    QString error;
    // The label's own size is read first, so a bad one returns before the list is parsed.
    const std::optional<Size> label = parseSize(size, twoParts, error);
    if (!twoParts)
        return false;
    if (!label) {
        logParseError(error);
        return false;
    }
    const SizeMatcher matcher(list);
    return matcher.valid && matcher.matches(label->first, label->second);
}

// The keys are compared as text. The time stamp is therefore written year first with fixed widths,
// so that text order follows time order. A label with no time gets an empty key, which sorts first
// in ascending and last in descending order.
QString timeKey(const TemplateModel& model)
{
    if (!model.updateTime.isEmpty())
        return model.updateTime;
    if (!model.createTime.isEmpty())
        return model.createTime;
    if (model.updateTimeStamp != 0)
        return QDateTime::fromMSecsSinceEpoch(model.updateTimeStamp).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return {};
}

QList<TemplateModel> fliterModel(const QList<TemplateModel>& labels, const TemplateFilterInput& filter)
{
    const SizeMatcher matcher(filter.sizes);
    // Needed because a matcher without sizes would reject every label, while an empty filter means
    // that size does not matter.
    const bool anySize = filter.sizes.isEmpty();
    const QChar comma(QLatin1Char(','));

    // Sort keys are worked out once per kept label, not once per comparison.
    struct Kept {
        int index;
        QString key;
    };
    std::vector<Kept> kept;
    kept.reserve(size_t(labels.size()));
    for (int i = 0; i < labels.size(); ++i) {
        const TemplateModel& label = labels[i];
        if (!anySize && (!matcher.valid || !matcher.matches(label.width, label.height)))
            continue;
        if (!filter.search.isEmpty()) {
            // Either text may contain the other: "box" finds "Box label", and the search "big box
            // label" finds "box". The search must already be in lower case, as just the name is
            // lowered here. A label without a name passes, since every text contains the empty
            // one.
            const QString name = label.name.toLower();
            if (!name.contains(filter.search) && !filter.search.contains(name))
                continue;
        }
        // A device text with a comma is a list and is searched for the name; without one it must
        // equal the name, so a longer model name that merely begins with it does not pass.
        if (label.device.contains(comma) ? !label.device.contains(filter.deviceName) : label.device != filter.deviceName)
            continue;
        // Orders 0 and 1 sort by time, 2 and 3 by name.
        kept.push_back({i, filter.sort <= 1 ? timeKey(label) : label.name});
    }

    // Compares by character code, so capitals come before small letters: "Zebra" before "apple".
    const auto byKey = [](const Kept& a, const Kept& b) { return QString::compare(a.key, b.key, Qt::CaseSensitive) < 0; };
    // Descending order swaps the arguments instead of reversing the result, so labels with equal
    // keys keep their incoming order in both directions.
    if (filter.sort == 0 || filter.sort == 3)
        std::stable_sort(kept.begin(), kept.end(), [&byKey](const Kept& a, const Kept& b) { return byKey(b, a); });
    else
        std::stable_sort(kept.begin(), kept.end(), byKey);

    QList<TemplateModel> result;
    result.reserve(qsizetype(kept.size()));
    for (const Kept& k : kept)
        result.append(labels[k.index]);
    return result;
}

} // namespace TemplateFilter
