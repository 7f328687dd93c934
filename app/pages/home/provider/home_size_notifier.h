#pragma once
// The size of the whole home area, written by every layout pass of the home page and read
// once by the editor workspace when it creates a board; nobody watches it.
#include "shared/state/family.h"
#include "shared/state/holder.h"

#include <QSizeF>

class HomeSizeNotifier : public state::Holder<QSizeF> {
public:
    QSizeF size() { return m_size; }
    // Overwrites the size without telling anybody.
    void setSizeSilently(QSizeF size) { m_size = size; }

protected:
    QSizeF build() override { return {}; }

private:
    QSizeF m_size;
};

// Lives for the whole run.
state::Single<HomeSizeNotifier>& homeSizeProvider();
