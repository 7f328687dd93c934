#pragma once
// The about dialog: the brand's logo, what the program is for, the installed version, the
// brand's rights notice and the links to the user agreement and the privacy policy.
#include "shared/state/subscription.h"

#include <QWidget>

class QLabel;

class AboutMeDialog : public QWidget {
    Q_OBJECT
public:
    // `width` and `height` are already scaled.
    AboutMeDialog(double width, double height, QWidget* parent = nullptr);

    QLabel* versionLine() const { return m_version; }
    QLabel* legalLinks() const { return m_links; }
    QString userAgreementUrl() const { return m_userAgreement; }
    QString privacyPolicyUrl() const { return m_privacyPolicy; }

private:
    void showVersion();

    QLabel* m_version = nullptr;
    QLabel* m_links = nullptr;
    QString m_userAgreement;
    QString m_privacyPolicy;
    state::Subscription m_packageWatch;
};

// The rights notice of this build's brand.
QString brandRightsNotice();

// Opens the dialog over the settings, 500 u by 540 u.
void showAboutMeDialog();
