#pragma once
// A horizontal strip of category tags between two arrow buttons that scroll it by 200.
#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class QScrollArea;

class TypeTagWidget : public QWidget {
    Q_OBJECT
public:
    // `scroll` is the caller's scroll area (its scroll controller); the strip takes it over.
    TypeTagWidget(QScrollArea* scroll, int itemCount, std::function<void(int)> onItemTap,
                  std::function<QWidget*(int)> itemBuilder, double width, std::optional<double> height = std::nullopt,
                  QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return m_scroll; }
    AppButton* leftArrow() const { return m_left; }
    AppButton* rightArrow() const { return m_right; }

private:
    void scrollBy(int delta);

    QScrollArea* m_scroll;
    AppButton* m_left = nullptr;
    AppButton* m_right = nullptr;
};

TypeTagWidget* typeTagWidget(QScrollArea* scroll, int itemCount, std::function<void(int)> onItemTap,
                             std::function<QWidget*(int)> itemBuilder, double width,
                             std::optional<double> height = std::nullopt, QWidget* parent = nullptr);
