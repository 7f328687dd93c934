#pragma once
// The placeholder of an empty list (a picture and a grey message) and of a list that is
// loading (a spinner and a grey message).
#include <QWidget>

#include <optional>

class QLabel;

struct NullBoxArgs {
    QString imageName = QStringLiteral("assets/images/null_box@2x.png");
    QString title = QStringLiteral("tips_nullTemplate");
    std::optional<double> width;  // uiRatio(200)
};

class NullBoxWidget : public QWidget {
    Q_OBJECT
public:
    explicit NullBoxWidget(NullBoxArgs args = {}, QWidget* parent = nullptr);
    QLabel* titleLabel() const { return m_title; }

private:
    QLabel* m_title;
};

NullBoxWidget* nullBoxWidget(NullBoxArgs args = {}, QWidget* parent = nullptr);

class LoadingBoxWidget : public QWidget {
    Q_OBJECT
public:
    explicit LoadingBoxWidget(const QString& title = QStringLiteral("loding"), QWidget* parent = nullptr);
    QLabel* titleLabel() const { return m_title; }

private:
    QLabel* m_title;
};

LoadingBoxWidget* loadingBoxWidget(const QString& title = QStringLiteral("loding"), QWidget* parent = nullptr);
