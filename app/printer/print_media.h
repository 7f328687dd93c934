#pragma once
// The paper a printer takes for a label's page, as the printing service chooses it: how it holds
// the page and the margins the printer cannot print on it.
#include <QMarginsF>
#include <QSizeF>
#include <QString>

struct PrintMedia {
    enum class Fit {
        exact,   // the printer's own size of the page
        custom,  // a custom size of the page
        larger,  // the printer's smallest paper that holds the page, which prints on it unscaled
        scaled,  // no paper of the printer holds the page: the printer scales it to its paper
        chosen,  // the paper the user chose in the printer's settings
    };
    QString name;        // the printer's name of the paper
    Fit fit = Fit::exact;
    QSizeF paperMm;      // empty when the printer names no size (the user's choice unknown to it)
    QMarginsF marginsMm; // left, top, right, bottom of the paper, as it leaves the printer

    bool operator==(const PrintMedia&) const = default;

    // The margins of a page of `pageMm` centred on the paper that the printer cannot print,
    // left, top, right, bottom, never below 0.
    QMarginsF unprintedOnPage(const QSizeF& pageMm) const;
};
