#pragma once
// Lets the user cut a rectangle out of a picture file, optionally held to one proportion and
// turned by quarter turns, and writes the cut as a new PNG file beside the source. It changes
// no document: the caller's crop action gets the new file and the cut's width ÷ height, and
// closes the dialog.
#include "pages/edit/dialog/crop/crop_controller.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppButton;
class CropImageView;
class QLabel;
class QTemporaryDir;

inline constexpr const char* kCropImageDialogTag = "cropImageDialog";

// The new file's path and the cut's width ÷ height as written.
using CropAction = std::function<void(const QString& path, double aspect)>;

struct CropImageDialogArgs {
    // The label's printable area; only its proportion is used, by the last choice.
    std::optional<QSizeF> effectiveSize;
    // Holds the cut to this proportion and offers no other.
    std::optional<double> onlyOneRatio;
};

class CropImageDialog : public QWidget {
    Q_OBJECT
public:
    // With `delayed` the picture shows 500 ms later, from a compressed copy when the file is
    // larger than 1.5 MiB; the file itself is never written.
    CropImageDialog(bool delayed, QString path, std::function<void()> onUncropped, CropAction onCropped,
                    CropImageDialogArgs args = {}, QWidget* parent = nullptr);
    ~CropImageDialog() override;

    static constexpr qint64 kPrepareDelayMs = 500;

    // Every action is refused until the picture may be shown.
    bool canAction() const { return !m_loadedPath.isEmpty(); }
    QString loadedPath() const { return m_loadedPath; }
    const QStringList& choices() const { return m_choices; }
    int choiceIndex() const { return m_choiceIndex; }
    bool choiceListOpen() const { return m_listOpen; }
    CropController& controller() { return m_controller; }
    CropImageView* view() const { return m_view; }
    AppButton* choiceButton() const { return m_choiceButton; }
    // The choice as shown, arrow included.
    QString choiceText() const;
    // The tool bar's cells in order (reset, choice, turn left, turn right, [original], crop).
    QList<AppButton*> toolButtons() const { return m_tools; }

    // What the tool bar's buttons do.
    void openChoices();
    void chooseRatio(int index);
    void reset();
    void rotateLeft();
    void rotateRight();
    void keepOriginal();
    // Writes the cut and calls the crop action; false when nothing was written.
    bool crop();

private:
    void prepare();
    void publish(const QString& path);
    void apply(int index);
    void showChoice();

    const QString m_path;
    std::function<void()> m_onUncropped;
    CropAction m_onCropped;
    CropImageDialogArgs m_args;
    QString m_loadedPath;
    std::unique_ptr<QTemporaryDir> m_workDir;
    CropController m_controller;
    QStringList m_choices;
    int m_choiceIndex = 0;
    bool m_listOpen = false;
    CropImageView* m_view = nullptr;
    AppButton* m_choiceButton = nullptr;
    QLabel* m_choiceLabel = nullptr;
    QList<AppButton*> m_tools;
};

// Shows the dialog as a modal overlay that a tap beside it does not close; the dialog, or
// null when there is no window to show it over.
CropImageDialog* cropImageDialog(bool delayed, const QString& path, std::function<void()> onUncropped, CropAction onCropped,
                                 CropImageDialogArgs args = {});
// Closes the open crop dialog.
void closeCropImageDialog();
