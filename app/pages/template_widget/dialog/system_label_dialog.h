#pragma once
// The new-label dialog: the printer model the label is made for, and the custom entry that
// leads to the custom label dialog.
#include <QWidget>

inline constexpr const char* kNewSystemLabelDialogTag = "showNewSystemLabelDialog";

class DoubleTap;

class SystemLabel : public QWidget {
    Q_OBJECT
public:
    explicit SystemLabel(QWidget* parent = nullptr);
    ~SystemLabel() override;

    QWidget* customCard() const { return m_custom; }
    QString printName() const { return m_printName; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openCustom();

    QString m_printName;
    QWidget* m_custom = nullptr;
    std::unique_ptr<DoubleTap> m_customTap;
};

// Refused with a toast at five open labels; nothing while the dialog is shown already.
void showNewSystemLabelDialog();
