#pragma once
// Stand-in elements for the board's tests, benchmark and screenshot: a frame on the board and a
// drawing of one kind (text, rectangle, circle, line, stretched frame picture).
#include "pages/edit/label_board/label_board_element.h"

#include <QList>
#include <QString>

#include <memory>

class SampleElement : public LabelBoardElement {
public:
    enum class Kind { Text, Rect, Circle, Line, Frame };

    SampleElement(int tag, Kind kind, QRectF frame, double rotation = 0, QString text = {});

    int tag() const override { return m_tag; }
    QRectF frame() const override { return m_frame; }
    double rotation() const override { return m_rotation; }
    quint64 contentRevision() const override { return m_revision; }
    void paintContent(QPainter& painter, const QSizeF& size) const override;

    void moveTo(const QPointF& topLeft) { m_frame.moveTopLeft(topLeft); }
    void touch() { ++m_revision; }

private:
    int m_tag;
    Kind m_kind;
    QRectF m_frame;
    double m_rotation;
    QString m_text;
    quint64 m_revision = 1;
};

// `count` elements of mixed kinds spread over `area` (board pixels).
QList<std::shared_ptr<const LabelBoardElement>> sampleElements(int count, const QRectF& area);
