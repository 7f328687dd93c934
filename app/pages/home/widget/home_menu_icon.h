#pragma once
// The 35-wide icon of a home menu entry, drawn in white.
#include <QString>
#include <QWidget>

class HomeMenuIcon : public QWidget {
public:
    explicit HomeMenuIcon(QString asset, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_asset;
};
