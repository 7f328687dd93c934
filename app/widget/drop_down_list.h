#pragma once
// The drop-down list of the selectors: rows of text, or text with a picture, opened next to a
// control in the overlay service; choosing a row reports it and closes the list.
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

struct ArrowListModel {
    int kind = 1;  // 1: text row; other: text with a picture and a divider
    QString title;
    std::optional<QString> image;
    bool operator==(const ArrowListModel&) const = default;
    QString toString() const;
};

struct ArrowButtonConfig {
    double dx = 0;
    double dy = 0;
    Qt::Alignment alignment = Qt::AlignBottom | Qt::AlignHCenter;
    bool separator = false;
    bool operator==(const ArrowButtonConfig&) const = default;
};

struct DropDownListArgs {
    int itemForShow = 5;
    std::optional<double> lineHeight;  // uiRatio(50)
    std::optional<double> listHeight;  // uiRatio(50)
    std::optional<double> listWidth;   // uiRatio(200)
    bool targetTakesPress = false;     // a press on the control reaches it and closes the list
};

using ArrowListSelect = std::function<void(int index, const QString& title)>;

class DropDownList : public QWidget {
    Q_OBJECT
public:
    DropDownList(std::vector<ArrowListModel> rows, ArrowListSelect onSelect, bool separator, const DropDownListArgs& args,
                 QWidget* parent = nullptr);

    // The white box (inside the outer margin); rows scroll when more than fit.
    QRect boxRect() const;
    QWidget* rowWidget(int index) const;
    void choose(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setHighlight(int index);

    std::vector<ArrowListModel> m_rows;
    ArrowListSelect m_onSelect;
    std::vector<QWidget*> m_rowWidgets;
    class QScrollArea* m_scroll = nullptr;
    int m_highlight = -1;
    int m_margin;
};

// Opens the list on `target`; returns the list (owned by the overlay).
DropDownList* dropDownlistDialog(const ArrowButtonConfig& config, QWidget* target, std::vector<ArrowListModel> rows,
                                 ArrowListSelect onSelect, const DropDownListArgs& args = {});
