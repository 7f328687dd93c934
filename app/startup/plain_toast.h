#pragma once
// The root view's plain toast: a fixed text shown unchanged (no catalog lookup) in the centre
// of the window, above every dialog; it fades in over 250 ms, stays 2,300 ms and fades out,
// and never takes input.
#include "common/clock/timer.h"

#include <QPointer>
#include <QWidget>

class PlainToastHost : public QWidget {
public:
    // Covers `window` (the root view) and follows its size.
    explicit PlainToastHost(QWidget* window);

    void show(const QString& text);
    // The showing toast's opacity (0 when none), for tests.
    double opacity() const { return m_opacity; }
    QString text() const { return m_text; }

    static constexpr qint64 kFadeInMs = 250;
    static constexpr qint64 kStayMs = 2300;
    static constexpr qint64 kFadeOutMs = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();

    QString m_text;
    qint64 m_shownAt = 0;
    double m_opacity = 0;
    Timer m_frames;
};

// Shows a plain toast over the root view; does nothing before the root view exists.
// The fixed texts go through showToastLocalize, which shows a text that has no catalog entry as it is.
void showPlainToast(const QString& text);
void setPlainToastHost(PlainToastHost* host);
