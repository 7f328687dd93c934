#pragma once
// Fixed gaps: PZSpaceHeight takes its height and as little width as allowed, PZSpaceWidth
// the other way round. Lengths are already scaled.
#include <QWidget>

class PZSpaceHeight : public QWidget {
public:
    explicit PZSpaceHeight(double height, QWidget* parent = nullptr);
};

class PZSpaceWidth : public QWidget {
public:
    explicit PZSpaceWidth(double width, QWidget* parent = nullptr);
};
