#include "pages/edit/provider/ribbon/code/code_grid.h"

#include "l10n/localize.h"
#include "l10n/message_registry.h"
#include "tool/barcode/barcode_generator.h"
#include "tool/barcode/qrcode_generator.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace CodeGrid {

namespace {

// Boxes beyond these board units are refused rather than drawn (8 m a side, 64 M dots).
constexpr double kMaxSide = 65536;
constexpr double kMaxArea = 64.0 * 1024 * 1024;
// Device coordinates beyond this are not snapped.
constexpr double kMaxDevice = 1e9;

// The quiet zone each side, in modules: what a scanner needs to find the code's edges. The
// symbol is centred, so a roomier box keeps more.
int quietOf(BarcodeEncodingType symbology)
{
    return symbology == BarcodeEncodingType::itf25 ? 10 : 6;
}

// The Data Matrix finder edges and the Aztec bull's-eye are not found reliably at one dot a
// module (0.125 mm at 8 dots a millimetre): those symbols need two.
int minimumDotsOf(QrcodeEncodingType symbology)
{
    return symbology == QrcodeEncodingType::matriz || symbology == QrcodeEncodingType::aztec ? 2 : 1;
}

// zbar, measured on pages printed at 203 and 300 dpi, reads no Codabar and no UPC-A drawn at one
// dot a module and reads both at two; every other barcode reads at one.
int minimumDotsOf(BarcodeEncodingType symbology)
{
    return symbology == BarcodeEncodingType::codeBar || symbology == BarcodeEncodingType::upca ? 2 : 1;
}

int quietOf(QrcodeEncodingType symbology)
{
    switch (symbology) {
    case QrcodeEncodingType::qrcode: return 2;
    case QrcodeEncodingType::pdf417: return 2;
    case QrcodeEncodingType::matriz: return 1;
    case QrcodeEncodingType::aztec: return 1;
    }
    return 2;
}

using SymbolPtr = std::shared_ptr<const Symbol>;

template <class Make>
SymbolPtr kept(const QString& name, Make make)
{
    static QMutex mutex;
    static QCache<QString, SymbolPtr> cache(64);
    // A refusal's text is in the language of its making.
    const QString key = messageRegistry().currentLocale() + u'|' + name;
    {
        QMutexLocker lock(&mutex);
        if (SymbolPtr* found = cache.object(key))
            return *found;
    }
    SymbolPtr made = std::make_shared<const Symbol>(make());
    QMutexLocker lock(&mutex);
    cache.insert(key, new SymbolPtr(made));
    return made;
}

// Device coordinate = scale × logical + offset, along one logical axis.
struct Axis {
    double scale = 0;
    double offset = 0;
    double logical(qint64 device) const { return (double(device) - offset) / scale; }
};

// The painter's logical x and y axes on the device, when they lie along the device's axes
// (quarter turns, mirrors and scales); false for any other turn or shear.
bool deviceAxes(const QTransform& t, Axis& x, Axis& y)
{
    constexpr double eps = 1e-9;
    if (t.isAffine() && std::abs(t.m12()) < eps && std::abs(t.m21()) < eps && std::abs(t.m11()) > eps && std::abs(t.m22()) > eps) {
        x = {t.m11(), t.dx()};
        y = {t.m22(), t.dy()};
        return true;
    }
    if (t.isAffine() && std::abs(t.m11()) < eps && std::abs(t.m22()) < eps && std::abs(t.m12()) > eps && std::abs(t.m21()) > eps) {
        x = {t.m12(), t.dy()};
        y = {t.m21(), t.dx()};
        return true;
    }
    return false;
}

// The whole device dots of [a, b] along an axis.
struct Dots {
    qint64 lo = 0;
    qint64 hi = 0;
    qint64 length() const { return hi - lo; }
};

bool wholeDots(const Axis& axis, double a, double b, Dots& dots)
{
    const double d1 = axis.scale * a + axis.offset;
    const double d2 = axis.scale * b + axis.offset;
    if (!std::isfinite(d1) || !std::isfinite(d2) || std::abs(d1) > kMaxDevice || std::abs(d2) > kMaxDevice)
        return false;
    // To the nearest dot: at one dot per board unit a box keeps at least its whole units
    // wherever it lies, and what reaches past its edge is quiet zone, never ink.
    dots.lo = std::llround(std::min(d1, d2));
    dots.hi = std::llround(std::max(d1, d2));
    return dots.hi > dots.lo;
}

// Runs of dark modules in row y: [first, end) pairs.
template <class Fill>
void darkRuns(const Symbol& symbol, int y, Fill fill)
{
    int x = 0;
    while (x < symbol.columns) {
        if (!symbol.at(x, y)) {
            ++x;
            continue;
        }
        int end = x + 1;
        while (end < symbol.columns && symbol.at(end, y))
            ++end;
        fill(x, end);
        x = end;
    }
}

bool paintSnapped(QPainter& painter, const Symbol& symbol, const QRectF& box)
{
    Axis ax;
    Axis ay;
    Dots across;
    Dots down;
    if (!deviceAxes(painter.deviceTransform(), ax, ay) || !wholeDots(ax, box.left(), box.right(), across)
        || !wholeDots(ay, box.top(), box.bottom(), down))
        return false;
    const int m = moduleDots(symbol, QSizeF(double(across.length()), double(down.length())));
    if (m < 1)
        return false;
    const qint64 width = qint64(symbol.columns) * m;
    const qint64 height = symbol.linear ? down.length() : qint64(symbol.rows) * m;
    const qint64 x0 = across.lo + (across.length() - width) / 2;
    const qint64 y0 = down.lo + (down.length() - height) / 2;
    const auto logical = [](const Axis& axis, qint64 d0, qint64 d1) {
        const double l0 = axis.logical(d0);
        const double l1 = axis.logical(d1);
        return std::pair(std::min(l0, l1), std::max(l0, l1));
    };
    // Modules [first, end) lie at device dots [first m, end m) from the start, counted from the
    // far end where the axis runs backwards on the device.
    const auto span = [&](const Axis& axis, qint64 start, int count, int first, int end) {
        const qint64 d0 = axis.scale > 0 ? start + qint64(first) * m : start + qint64(count - end) * m;
        return logical(axis, d0, d0 + qint64(end - first) * m);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const QColor black(0xFF000000);
    for (int y = 0; y < symbol.rows; ++y) {
        const auto [top, bottom] = symbol.linear ? logical(ay, y0, y0 + height) : span(ay, y0, symbol.rows, y, y + 1);
        // Captured by name: clang before 16 cannot capture structured bindings.
        darkRuns(symbol, y, [&, top = top, bottom = bottom](int first, int end) {
            const auto [left, right] = span(ax, x0, symbol.columns, first, end);
            painter.fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)), black);
        });
    }
    painter.restore();
    return true;
}

void paintStretched(QPainter& painter, const Symbol& symbol, const QRectF& box)
{
    const double across = box.width() / (symbol.columns + 2 * symbol.quiet);
    const double module = symbol.linear ? across : std::min(across, box.height() / (symbol.rows + 2 * symbol.quiet));
    if (!(module > 0) || !std::isfinite(module))
        return;
    const double width = module * symbol.columns;
    const double height = symbol.linear ? box.height() : module * symbol.rows;
    const QPointF origin(box.left() + (box.width() - width) / 2, box.top() + (box.height() - height) / 2);
    const double rowHeight = symbol.linear ? height : module;
    const QColor black(0xFF000000);
    for (int y = 0; y < symbol.rows; ++y) {
        darkRuns(symbol, y, [&](int first, int end) {
            painter.fillRect(QRectF(origin.x() + first * module, origin.y() + y * rowHeight, (end - first) * module, rowHeight),
                             black);
        });
    }
}

} // namespace

std::shared_ptr<const Symbol> linear(BarcodeEncodingType symbology, const QString& data)
{
    return kept(QStringLiteral("1:%1:").arg(int(symbology)) + data, [&] {
        Symbol symbol;
        symbol.linear = true;
        symbol.name = RibbonEnum::text(symbology);
        symbol.quiet = quietOf(symbology);
        symbol.minimumDots = minimumDotsOf(symbology);
        BarcodeModules bars = BarcodeGenerator(symbology).encode(data);
        if (!bars.ok()) {
            symbol.error = bars.error;
        } else if (bars.modules.empty()) {
            symbol.error = Localize().codeWhyDrewNothing();
        } else {
            symbol.columns = int(bars.modules.size());
            symbol.rows = 1;
            symbol.modules = std::move(bars.modules);
            symbol.text = std::move(bars.text);
        }
        return symbol;
    });
}

std::shared_ptr<const Symbol> matrix(QrcodeEncodingType symbology, const QString& content)
{
    return kept(QStringLiteral("2:%1:").arg(int(symbology)) + content, [&] {
        Symbol symbol;
        symbol.name = RibbonEnum::text(symbology);
        symbol.quiet = quietOf(symbology);
        symbol.minimumDots = minimumDotsOf(symbology);
        QrcodeModules grid = QrcodeGenerator::encode(symbology, content);
        if (!grid.ok()) {
            symbol.error = grid.error;
        } else {
            symbol.columns = grid.width;
            symbol.rows = grid.height;
            symbol.modules = std::move(grid.modules);
        }
        return symbol;
    });
}

int moduleDots(const Symbol& symbol, const QSizeF& dots)
{
    if (!symbol.ok() || symbol.columns <= 0 || symbol.rows <= 0)
        return 0;
    if (!std::isfinite(dots.width()) || !std::isfinite(dots.height()) || dots.height() < 1)
        return 0;
    double module = std::floor(dots.width() / (symbol.columns + 2.0 * symbol.quiet));
    if (!symbol.linear)
        module = std::min(module, std::floor(dots.height() / (symbol.rows + 2.0 * symbol.quiet)));
    if (!(module >= 1))
        return 0;
    return int(std::min(module, 1e6));
}

QString boxError(const QSizeF& box)
{
    const double w = box.width();
    const double h = box.height();
    if (!std::isfinite(w) || !std::isfinite(h) || w < 1 || h < 1)
        return Localize().codeWhyBoxEmpty(w, h);
    if (w > kMaxSide || h > kMaxSide || w * h > kMaxArea)
        return Localize().codeWhyBoxTooLarge(w, h);
    return {};
}

QString fitError(const Symbol& symbol, const QSizeF& box, double dotsPerUnit)
{
    if (QString error = boxError(box); !error.isEmpty())
        return error;
    if (!symbol.ok())
        return symbol.error;
    // Never coarser than the board's own dots.
    const double scale = std::isfinite(dotsPerUnit) && dotsPerUnit > 1 ? dotsPerUnit : 1;
    const QSizeF dots(std::floor(box.width() * scale), std::floor(box.height() * scale));
    if (moduleDots(symbol, dots) >= symbol.minimumDots)
        return {};
    const int needW = (symbol.columns + 2 * symbol.quiet) * symbol.minimumDots;
    const int needH = symbol.linear ? 1 : (symbol.rows + 2 * symbol.quiet) * symbol.minimumDots;
    return Localize().codeWhyTooSmall(symbol.name, needW, needH, dots.width(), dots.height());
}

std::optional<QSizeF> fittingBox(const Symbol& symbol, const QSizeF& box, bool keepAspect)
{
    if (!boxError(box).isEmpty() || !symbol.ok() || symbol.columns <= 0 || symbol.rows <= 0 || fitError(symbol, box).isEmpty())
        return std::nullopt;
    const double needW = double(symbol.columns + 2 * symbol.quiet) * symbol.minimumDots;
    const double needH = symbol.linear ? 1.0 : double(symbol.rows + 2 * symbol.quiet) * symbol.minimumDots;
    QSizeF grown;
    if (keepAspect) {
        const double k = std::max(needW / box.width(), needH / box.height());
        grown = QSizeF(std::ceil(box.width() * k), std::ceil(box.height() * k));
    } else {
        grown = QSizeF(std::max(box.width(), needW), std::max(box.height(), needH));
    }
    if (!fitError(symbol, grown).isEmpty())
        return std::nullopt;
    return grown;
}

void paint(QPainter& painter, const Symbol& symbol, const QRectF& box)
{
    if (!symbol.ok() || symbol.columns <= 0 || symbol.rows <= 0)
        return;
    if (!paintSnapped(painter, symbol, box))
        paintStretched(painter, symbol, box);
}

int clampedDots(double value)
{
    if (!(value > 0))
        return 0;
    return int(std::min(std::trunc(value), kMaxSide + 1));
}

} // namespace CodeGrid
