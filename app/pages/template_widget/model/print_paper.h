#pragma once
// The paper kinds a label stores as its paperType, their names, and the kinds a printer
// model offers by its paper codes.
#include "pages/edit/models/base/template_model_bounds.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class PrintPaper { transparent = 0, gap = 1, blackLabel = 2, tattooPaper = 3, singlePaper = 4, foldPaper = 5 };

namespace PrintPaperEx {

QList<PrintPaper> all();
std::optional<PrintPaper> fromValue(qint64 value);
QString nameKey(PrintPaper kind);

// A model's codes, split at ",", with "0" and "1" exchanged: its code 0 is gap paper (1) and
// its code 1 continuous paper (0).
QStringList fixPapeType(const QString& paperType);
// The paperType of a new label for the model: the first code read as an integer, else 0.
qint64 firstPaperType(const QString& paperType);
// The kinds whose value is among the model's codes; every kind without a model.
QList<PrintPaper> offered(const std::optional<QString>& modelPaperType);

} // namespace PrintPaperEx

namespace LabelLength {

inline constexpr double kMinMM = TemplateModelBounds::kMinSideMm;
inline constexpr double kMaxMM = TemplateModelBounds::kMaxSideMm;

// A label side the dialogs accept: a finite number of millimetres from kMinMM to kMaxMM.
bool accept(double mm);
// A number typed into a length field: plain decimal digits with at most one point, within
// the bounds; "50x", "1e309" or "nan" are refused.
std::optional<double> parse(const QString& text);

} // namespace LabelLength
