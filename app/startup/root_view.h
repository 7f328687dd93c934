#pragma once
// The root view: fills the host's view with the app's only page (a plain page until the home
// shell exists) in the system's language.
#include <QWidget>

class MyApp : public QWidget {
public:
    explicit MyApp(QWidget* parent);
};
