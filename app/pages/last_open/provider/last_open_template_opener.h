#pragma once
// What the recently opened list needs of the template library: its four ways of opening a
// label again. Each gives true when the label was opened or its open tab focused.
#include <QString>

#include <functional>

class LastOpenTemplateOpener {
public:
    using Done = std::function<void(bool opened)>;

    virtual ~LastOpenTemplateOpener() = default;
    virtual bool openLocalTemplateWithID(const QString& localDirectoryName) = 0;
    virtual bool openLocalHistoryTemplateWithID(const QString& localDirectoryName) = 0;
    virtual void openCloudTemplateWithID(qint64 id, Done done) = 0;
    // A system label of the service, opened as a new label.
    virtual void openNetTemplateWithID(qint64 id, Done done) = 0;
};
