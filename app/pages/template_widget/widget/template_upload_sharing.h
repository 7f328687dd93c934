#pragma once
// What the card menus need of uploading and sharing labels, and of signing in; the parts that
// build those join here. Until they do, the entries ask for nothing but the sign-in notice.
#include "pages/edit/models/base/template_model.h"

#include <functional>
#include <memory>

class TemplateUploadSharing {
public:
    virtual ~TemplateUploadSharing() = default;
    virtual void share(const TemplateModel& label) = 0;
    // The local label to the user's cloud; the library reloads its lists afterwards itself.
    virtual void upload(const TemplateModel& label, std::function<void()> finished) = 0;
    // The dialog that uploads several local labels; makeSystem publishes them as system labels.
    virtual void uploadMulti(bool makeSystem) = 0;
};

void setTemplateUploadSharing(std::shared_ptr<TemplateUploadSharing> part);
TemplateUploadSharing* templateUploadSharing();

// Opens the sign-in dialog with its "please sign in" notice; set by the account part.
void setTemplateLibrarySignIn(std::function<void()> showLogin);
void showTemplateLibrarySignIn();
