#pragma once
// The stroke controls that the shape and line panels share: the solid or dashed switch, the
// line width field (0.3 to 3.0 mm) and the dash gap field (0.3 to 5.0 mm), each under its
// caption. It shows what it is given and reports each choice; the panel applies it.
#include <QWidget>

#include <functional>

class PanelNumField;
class SegmentSwitch;

class LineStyleBlock : public QWidget {
    Q_OBJECT
public:
    static constexpr double kThicknessMin = 0.3;
    static constexpr double kThicknessMax = 3.0;
    static constexpr double kGapMin = 0.3;
    static constexpr double kGapMax = 5.0;

    struct Values {
        bool dotted = false;
        double thickness = 0;
        double gap = 0;
    };
    struct Actions {
        std::function<void(bool dotted)> chooseDotted;
        std::function<void(double)> commitThickness;
        std::function<void(double)> commitGap;
    };

    LineStyleBlock(Values values, Actions actions, QWidget* parent = nullptr);

    void showValues(const Values& values);

    SegmentSwitch* styleSwitch() const { return m_style; }
    PanelNumField* thicknessField() const { return m_thickness; }
    PanelNumField* gapField() const { return m_gap; }

private:
    SegmentSwitch* m_style = nullptr;
    PanelNumField* m_thickness = nullptr;
    PanelNumField* m_gap = nullptr;
};
