#pragma once
// The print panel's preview: the panel's off-screen label board drawn to fit the area, enlarged
// when it is small, anchored at the top left, and flipped horizontally when mirroring is on; the
// edges the chosen printer cannot print are shaded.
#include <QMarginsF>
#include <QWidget>

class PrintLabelBoard;

class PrintPreviewView : public QWidget {
    Q_OBJECT
public:
    PrintPreviewView(PrintLabelBoard& board, QWidget* parent = nullptr);

    void setMirror(bool on);
    bool mirror() const { return m_mirror; }
    // The edges of the picture, in millimetres, that the printer leaves unprinted, shaded over it.
    void setUnprinted(const QMarginsF& pictureMm);
    QMarginsF unprinted() const { return m_unprinted; }
    // Where the printer prints on the preview, in its pixels; the whole picture without margins.
    QRectF printedArea() const;
    // The factor from label dots to the preview's pixels.
    double scale() const;
    // The picture as shown (mirrored when on), at the preview's scale.
    QImage shownPicture() const;

protected:
    void paintEvent(QPaintEvent*) override;
    // The board's zoom follows the preview's size, as an editor board's follows its canvas.
    void resizeEvent(QResizeEvent*) override;

private:
    PrintLabelBoard& m_board;
    bool m_mirror = false;
    QMarginsF m_unprinted;
};
