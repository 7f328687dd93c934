#pragma once
// One tap card of the backup and restore dialog: a white rounded square with a pictogram, a
// title and a grey explanation; the whole card is the tap target.
#include <QAbstractButton>
#include <QColor>

class BackupCard : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { backup, restore };
    BackupCard(Kind kind, QString titleKey, QString textKey, QColor titleColor, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The message key of the grey explanation.
    const QString& textKey() const { return m_textKey; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kind m_kind;
    QString m_titleKey;
    QString m_textKey;
    QColor m_titleColor;
};
