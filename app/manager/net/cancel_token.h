#pragma once
// Lets the caller of a request abandon it; one token may serve several requests.
#include <QObject>

class CancelToken : public QObject {
    Q_OBJECT
public:
    void cancel()
    {
        if (m_cancelled)
            return;
        m_cancelled = true;
        emit cancelled();
    }
    bool isCancelled() const { return m_cancelled; }

signals:
    void cancelled();

private:
    bool m_cancelled = false;
};
