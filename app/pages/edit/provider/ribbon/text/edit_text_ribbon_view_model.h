#pragma once
// The state holder of one text element: its record, the setters the panel, the keyboard
// commands and the spreadsheet binding use, and the fitting of its frame to its text.
#include "pages/edit/provider/ribbon/text/ribbon_text_view_model.h"

class EditTextRibbonViewModel : public RibbonTextViewModel<TextRibbonModel> {
public:
    using RibbonTextViewModel::RibbonTextViewModel;

    QString measuredText() override { return getContent(); }

    QString getContent() { return state().content; }
    // Vertical text is fitted again at the frame's rotation; horizontal text is left to the
    // caller's refit and to the frame reactions.
    void updateContent(const QString& content);
    bool hasBindExcel() { return TextRibbonModelEX::hasBindExcel(state()); }
    // The binding goes; the content shown last stays.
    void unBindExcel();
};

using EditTextRibbonViewModelFamily = RibbonRecordFamily<TextRibbonModel, EditTextRibbonViewModel>;
EditTextRibbonViewModelFamily& editTextRibbonViewModelProvider();
