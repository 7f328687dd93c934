#pragma once
// One printer as the printing service lists it: the address by which the service reaches it and
// the name shown to the user and matched against the remembered choice.
#include <QString>

struct Printer {
    QString url;   // empty for the pseudo printer
    QString name;
    bool isDefault = false;
    bool isAvailable = true;

    bool operator==(const Printer&) const = default;
};

// "PDF": the head of the printer list, meaning that no printer is chosen.
inline const QString kPseudoPrinterName = QStringLiteral("PDF");
inline Printer pseudoPrinter() { return Printer{{}, kPseudoPrinterName, false, true}; }
