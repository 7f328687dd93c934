#pragma once
// The frame of every modal dialog: a rounded panel with a title bar in the theme colour, the
// title on the left and a close cross on the right, around the caller's content.
#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class QLabel;

struct PublicDialogArgs {
    std::optional<double> width;   // kPrintDialogW()
    std::optional<double> height;  // kPrintDialogH()
    QColor bgColor = Qt::transparent;        // behind the content
    QColor dialogBgColor = Qt::transparent;  // the whole panel
    QMargins padding;
    bool showBlueTitleWidget = true;
    bool showCloseBtn = true;
    std::function<void()> onTapClose;  // none: the close cross closes this dialog
};

class PublicDialogWidget : public QWidget {
    Q_OBJECT
public:
    PublicDialogWidget(QWidget* content, QString titleKey, PublicDialogArgs args, QWidget* parent = nullptr);

    QWidget* titleBar() const { return m_titleBar; }
    QLabel* titleLabel() const { return m_title; }
    AppButton* closeButton() const { return m_close; }
    QWidget* contentBox() const { return m_contentBox; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    PublicDialogArgs m_args;
    QWidget* m_titleBar = nullptr;
    QLabel* m_title = nullptr;
    AppButton* m_close = nullptr;
    QWidget* m_contentBox = nullptr;
};

PublicDialogWidget* publicDialogWidget(QWidget* content, const QString& titleKey, PublicDialogArgs args = {},
                                       QWidget* parent = nullptr);
