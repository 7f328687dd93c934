#pragma once
// The consent row of the sign-in pages: a tick box showing the consent and the links to the
// user agreement and the privacy policy in the current interface language.
#include "shared/state/subscription.h"

#include <QWidget>

class PZCheckBox;
class QLabel;

class UserAgreementWidget : public QWidget {
    Q_OBJECT
public:
    // `fontSize` (design size) is that of the grey texts.
    explicit UserAgreementWidget(double fontSize, QWidget* parent = nullptr);

    PZCheckBox* checkBox() const { return m_box; }
    QLabel* text() const { return m_text; }

private:
    void rebuild();

    double m_fontSize;
    PZCheckBox* m_box;
    QLabel* m_text;
    state::Subscription m_consent;
};

// Opens the link "agreement" or "privacy" of the consent texts in the browser.
void openLegalLink(const QString& link);
// The rich text of the two legal links between grey runs (the run keys in order, links marked).
QString legalLinksText(const QStringList& greyKeysAround, double greyFontSize, double linkFontSize);
