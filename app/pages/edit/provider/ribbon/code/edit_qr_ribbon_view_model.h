#pragma once
// The state holder of one two-dimensional code element: its record, and the PDF417 picture it
// renders and keeps for the renderer.
#include "pages/edit/provider/ribbon/ribbon_record_view_model.h"

#include <QByteArray>
#include <QImage>

#include <optional>

class EditQrRibbonViewModel : public RibbonRecordViewModel<QrRibbonModel> {
public:
    using RibbonRecordViewModel::RibbonRecordViewModel;

    QString getContent() { return state().content; }
    // Neither changes the kept PDF417 picture; callers render it again when they need to.
    void updateContent(const QString& content);
    void updateType(int encodingType);
    // Bound when a column is named.
    bool hasBindExcel() { return !state().excelColumnName.isEmpty(); }
    // The binding goes; the content shown last stays.
    void unBindExcel();

    // The code type drawn: a stored value that no member carries is drawn as QR, logged.
    QrcodeEncodingType symbology();

    // Renders the content as a PDF417 symbol in opaque black over a transparent picture of
    // width × height pixels (at least 1 × 1) and keeps it with its PNG bytes. Content beyond
    // the size rule's 90 rows, or that the generator refuses, gives a blank picture of that
    // size and marks the content invalid, so that nothing readable is shown for it.
    void make417Image(int width, int height);
    const std::optional<QImage>& pdf417Image() const { return m_pdf417Image; }
    const std::optional<QByteArray>& pdf417Png() const { return m_pdf417Png; }
    // The content the kept picture was rendered for.
    const QString& pdf417Content() const { return m_pdf417Content; }
    // The last rendered PDF417 content could not be drawn.
    bool isContentInvalid() const { return m_contentInvalid; }
    // Why, for the log and the renderer's mark.
    const QString& contentError() const { return m_contentError; }

private:
    std::optional<QImage> m_pdf417Image;
    std::optional<QByteArray> m_pdf417Png;
    QString m_pdf417Content;
    bool m_contentInvalid = false;
    QString m_contentError;
};

using EditQrRibbonViewModelFamily = RibbonRecordFamily<QrRibbonModel, EditQrRibbonViewModel>;
EditQrRibbonViewModelFamily& editQrRibbonViewModelProvider();
