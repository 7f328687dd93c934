#pragma once
// The state of a list that the service delivers page by page: the labels loaded so far and
// where the paging stands.
#include "pages/edit/models/base/template_model.h"

#include <QList>
#include <QString>

struct PagedTemplates {
    enum class Status { idle, loading, lastPage, error };

    QList<TemplateModel> items;
    Status status = Status::idle;
    QString error;
    // Grows with every reload, so a view can tell a new list from a longer one.
    quint64 generation = 0;

    bool operator==(const PagedTemplates&) const = default;
};
