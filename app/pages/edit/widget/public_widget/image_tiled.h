#pragma once
// A box covered by the spreadsheet marker picture at its natural size, repeated from the
// top-left corner; laid over an element bound to a spreadsheet column while it is selected.
#include <QPixmap>
#include <QSizeF>

class QPainter;

class ImageTiled {
public:
    static constexpr const char* kAsset = "assets/images/excel_BG.png";

    ImageTiled(double width, double height);

    QSizeF size() const { return m_size; }
    // Paints the box with its top-left corner at the painter's origin.
    void paint(QPainter& painter) const;

private:
    QSizeF m_size;
};
