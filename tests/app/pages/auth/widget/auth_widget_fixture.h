#pragma once
// The account dialogs over a window with the overlay service, English texts, the fakes of the
// service and the providers, and the browser recorder.
#include "../../../widget/kit_fixture.h"
#include "../provider/auth_env.h"
#include "tool/timer/email_time_loop_vm.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"

#include <QAbstractButton>
#include <QLabel>

class AuthWidgetFixture : public KitFixture {
protected:
    AuthWidgetFixture()
    {
        installUserInfoServices({{}, {}, [this](const QString& key) { env.toasts.append(key); },
                                 [] { showLodingLocalize(); }, [] { dismissDialog(); }});
        userInfoViewModelProvider().reset();
    }
    ~AuthWidgetFixture() override
    {
        while (!service->dialogTags().isEmpty() || service->loadingOpen() || service->toastCount() > 0)
            service->dismiss();
        env.clock.advance(3000);
        // Countdowns started here must not outlive the fake clock they tick on.
        emailTimeLoopVMProvider().clear();
    }

    // The texts of the toasts on screen, oldest first.
    QStringList toastTexts() const
    {
        QStringList texts;
        for (QWidget* toast : service->toastContents())
            for (QLabel* label : toast->findChildren<QLabel*>())
                texts.append(label->text());
        return texts;
    }

    template <typename T>
    T* inDialog(const QString& tag) const
    {
        QWidget* content = service->dialogContent(tag);
        if (!content)
            return nullptr;
        if (auto* self = qobject_cast<T*>(content))
            return self;
        return content->findChild<T*>();
    }

    // Clicks the kit button titled `key` in the dialog of `tag`.
    bool tapButton(const QString& tag, const QString& key) const
    {
        QWidget* content = service->dialogContent(tag);
        if (!content)
            return false;
        for (AppButton* button : content->findChildren<AppButton*>()) {
            if (button->args().title == key) {
                button->click();
                return true;
            }
        }
        return false;
    }

    // Its clock is the one in use (installed after the kit's).
    AuthEnv env{true};
};
