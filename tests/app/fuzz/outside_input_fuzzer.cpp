// Fuzz target of the files and messages the program takes from outside and reads itself. The
// first byte picks the road: a picture (decoded as shown, its orientation obeyed, measured, cut
// out, turned, and drawn as the elements draw it: stretched, kept in aspect, mirrored, ends kept),
// a downloaded font (registered from its bytes and used for text), the argument message a second
// start hands over, or the label list of a restored backup (its member names checked as folder
// names, each label written again).
#include "manager/database/hive_template_model_ex.h"
#include "pages/edit/dialog/crop/crop_controller.h"
#include "pages/edit/provider/net/font_registration.h"
#include "pages/edit/widget/ribbon/picture/picture_board_element.h"
#include "startup/single_instance.h"
#include "tool/id/random_sha1.h"
#include "tool/image/image_tool.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Larger pictures are only decoded: cutting and turning them would take most of a run's time.
constexpr qint64 kPreparedPixels = 2'000'000;

void picture(const QByteArray& bytes)
{
    const QImage image = ImageTool::decodeImage(bytes);
    const ImageTool::ImageSizeResult measured = ImageTool::getImageSize(QString(), bytes);
    require(measured.ok() && measured.size == (image.isNull() ? QSize(0, 0) : image.size()));
    if (image.isNull() || qint64(image.width()) * image.height() > kPreparedPixels)
        return;
    const QRectF cut(image.width() / 4.0, image.height() / 4.0, image.width() / 2.0 + 1, image.height() / 2.0 + 1);
    ImageTool::cropImage(bytes, cut, QColor(Qt::white), 3);
    // The crop dialog's cut: the last byte picks the turns and the proportion.
    const uint8_t pick = uint8_t(bytes.back());
    CropController crop;
    crop.setImageSize(image.size());
    for (int turn = 0; turn < pick % 4; ++turn)
        crop.rotateRight();
    if (pick & 4)
        crop.setAspectRatio(pick & 8 ? 16.0 / 9 : 1.0);
    crop.dragCorner(CropController::Corner::bottomRight, QPointF(image.width(), image.height()));
    crop.moveBy(QPointF(-1, 2));
    crop.crop(image);

    QImage canvas(48, 32, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    const ElementPictures::Picture ready{ElementPictures::State::ready, image};
    using Fit = PictureBoardElement::Fit;
    for (const Fit fit : {Fit::stretch, Fit::contain, Fit::stretchMiddle})
        for (int turns = 0; turns < 2; ++turns)
            PictureBoardElement::paint(painter, ready, {QString(), fit, turns == 1, false}, turns, QSizeF(48, 32));
    PictureBoardElement::minimumLength(image.size(), QSizeF(48, 32));
}

void font(const QByteArray& bytes)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("font.ttf"));
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    file.close();
    const QString name = QStringLiteral("Downloaded");
    if (registerFontFile(name, path)) {
        QImage canvas(64, 24, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        const QFont used(name, 11);
        painter.setFont(used);
        const QString text = QStringLiteral("Ag 09 \u00e9\u4e2d\u0627\U0001F600");
        painter.drawText(QPointF(1, 18), text);
        QFontMetricsF(used).boundingRect(text);
    }
    // Each input starts from the machine's fonts alone.
    QFontDatabase::removeAllApplicationFonts();
    QFont::removeSubstitutions(name);
}

void arguments(const QByteArray& bytes)
{
    const std::optional<QStringList> read = decodeArguments(bytes);
    if (read)
        require(decodeArguments(encodeArguments(*read)) == read);
}

void restoreList(const QByteArray& bytes)
{
    const ModelResult<HiveTemplateModelEx::RestoreMap> labels = HiveTemplateModelEx::convertJsonToMapModel(bytes);
    if (!labels)
        return;
    for (const auto& [member, label] : *labels) {
        isLabelFolderName(member);
        const QString written = templateModelToJson(label);
        const ModelResult<TemplateModel> again = templateModelFromJson(written);
        require(again.ok() && templateModelToJson(*again) == written);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0:
        picture(rest);
        break;
    case 1:
        font(rest);
        break;
    case 2:
        arguments(rest);
        break;
    default:
        restoreList(rest);
        break;
    }
    return 0;
}
