#pragma once
// The toolkit's own file choosers (not the desktop's) answered as a user answers them: each one
// that opens is given the next path and accepted, or cancelled when no path is set; saving over
// an earlier file is confirmed.
#include <QObject>
#include <QString>

#include <optional>

class FileChooserAnswers : public QObject {
public:
    FileChooserAnswers();
    ~FileChooserAnswers() override;

    void answerWith(const QString& path) { m_answer = path; }
    void cancelNext() { m_answer.reset(); }
    int asked() const { return m_asked; }
    // The file name the last chooser suggested when it opened.
    QString suggested() const { return m_suggested; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QString> m_answer;
    QString m_suggested;
    int m_asked = 0;
};
