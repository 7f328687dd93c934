#pragma once
// What the library's lists reach outside themselves: the database, the service client, the
// label folders, the selected printer model, the signed-in user and the filter. Tests give
// their own; the program uses appTemplateLibraryContext().
#include "pages/auth/model/user_model.h"
#include "pages/edit/provider/save/label_save_context.h"
#include "pages/template_widget/provider/template_filter_view_model.h"

#include <QString>

#include <functional>
#include <memory>

class HiveManager;
class NetService;

struct TemplateLibraryContext {
    HiveManager* db = nullptr;
    NetService* net = nullptr;
    QString localRoot;                        // TemplateLocal
    std::function<QString()> deviceName;      // of the selected printer model
    std::function<UserModel()> user;          // signed out: an empty access token
    std::shared_ptr<TemplateFilterViewModel> filter;
    std::function<LabelSaveContext()> saveContext;

    QString selectDeviceName() const { return deviceName ? deviceName() : QString(); }
    UserModel currentUser() const { return user ? user() : UserModel{}; }
    bool signedIn() const { return currentUser().isSignedIn(); }
    TemplateFilterInput filterInput() const { return filter->input(selectDeviceName()); }
};

// The program's database, client, folders, printer model and filter; the user comes from the
// source set below.
TemplateLibraryContext appTemplateLibraryContext();

// Where the library reads the signed-in user; the account holder sets it and calls
// templateLibraryUserChanged() whenever the access token changes.
void setTemplateLibraryUserSource(std::function<UserModel()> source);
void templateLibraryUserChanged();
