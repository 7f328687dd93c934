#pragma once
// The root view: fills the host's view with the app's only page, the home shell, in the
// chosen language.
#include <QWidget>

class MyApp : public QWidget {
public:
    explicit MyApp(QWidget* parent);
};
