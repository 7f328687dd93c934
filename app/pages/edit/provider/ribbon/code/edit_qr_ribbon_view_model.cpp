/*
 * Edits the record of a two-dimensional code element and keeps the PDF417 picture rendered for it.
 * The edits pass a small mutation to change(), while make417Image() reads the state and writes
 * only the kept picture, its PNG bytes and the error fields. An edit does not redraw, so
 * make417Image() has to run after updateContent() for pdf417Content() to match the record.
 */
#include "pages/edit/provider/ribbon/code/edit_qr_ribbon_view_model.h"

#include "common/log/llog.h"
#include "l10n/localize.h"
#include "pages/edit/provider/ribbon/code/code_picture.h"
#include "tool/image/pdf417_size_calculator.h"

#include <QBuffer>

#include <algorithm>

void EditQrRibbonViewModel::updateContent(const QString& content)
{
    change([&](QrRibbonModel& m) { m.content = content; });
}

void EditQrRibbonViewModel::updateType(int encodingType)
{
    change([&](QrRibbonModel& m) { m.encodingType = encodingType; });
}

void EditQrRibbonViewModel::unBindExcel()
{
    change([](QrRibbonModel& m) {
        m.excelFileName.clear();
        m.excelColumnName.clear();
        m.excelColumCoordinate.clear();
    });
}

QrcodeEncodingType EditQrRibbonViewModel::symbology()
{
    const auto member = RibbonEnum::fromValue<QrcodeEncodingType>(state().encodingType);
    if (member)
        return *member;
    // The stored number stays in the record; only the returned type falls back.
    llog().w(member.error().message + QStringLiteral("; drawn as QR"));
    return QrcodeEncodingType::qrcode;
}

void EditQrRibbonViewModel::make417Image(int width, int height)
{
    const QSize size(std::max(1, width), std::max(1, height));
    const QString content = state().content;
    QString error;
    QImage image;
    // Asked first, so content beyond the size rule never reaches the generator.
    if (PDF417SizeCalculator::calculator417Size(content).isEmpty()) {
        error = Localize().codeWhyPdf417Rows(content.size());
    } else {
        CodePicture::Picture picture = CodePicture::qrcode(QrcodeEncodingType::pdf417, content, size);
        error = picture.error;
        image = std::move(picture.image);
    }
    if (!error.isEmpty()) {
        llog().w(QStringLiteral("PDF417 not drawn: ") + error);
        // A picture of the size in every case, but blank: nothing readable for refused content.
        if (qint64(size.width()) * size.height() <= 64LL * 1024 * 1024) {
            // The bound is 67,108,864 pixels: 8192 × 8192 still gets a blank picture, 256 MiB at
            // four bytes a pixel.
            image = QImage(size, QImage::Format_ARGB32);
            // A new QImage holds uninitialised pixels until it is filled.
            image.fill(Qt::transparent);
        }
    }
    m_contentInvalid = !error.isEmpty();
    m_contentError = error;
    m_pdf417Content = content;
    if (image.isNull()) {
        // Picture and PNG are set or cleared together, so neither outlives the other.
        m_pdf417Image.reset();
        m_pdf417Png.reset();
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoded before the move below, which gives the pixels away.
    image.save(&buffer, "PNG");
    m_pdf417Image = std::move(image);
    m_pdf417Png = std::move(png);
}

EditQrRibbonViewModelFamily& editQrRibbonViewModelProvider()
{
    static EditQrRibbonViewModelFamily family(
        [](const QrRibbonModel& key) { return std::make_shared<EditQrRibbonViewModel>(key); });
    return family;
}
