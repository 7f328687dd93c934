#pragma once
// The translate callback through which code outside the views asks for a translated word
// (the spreadsheet preview's column headers). The home view installs the callback.
#include "shared/state/family.h"
#include "shared/state/holder.h"

#include <QString>

#include <functional>

class TransformLang : public state::Holder<int> {
public:
    using Translate = std::function<QString(const QString&)>;

    void setTranslate(Translate translate) { m_translate = std::move(translate); }
    // The word for a spreadsheet column ("Column" in English); empty before the callback is set.
    QString getWord() const;

protected:
    int build() override { return 1; }

private:
    Translate m_translate;
};

// The process-wide holder; lives for the whole run.
state::Single<TransformLang>& transformLangProvider();
