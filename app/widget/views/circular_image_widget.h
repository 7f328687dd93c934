#pragma once
// A circular picture, mostly the user's avatar: from the network, a file or an asset, with
// the brand's default avatar for an empty path and the null picture when it cannot be loaded.
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

class NetworkImageLoader;

struct CircularImageArgs {
    std::optional<double> width, height;  // uiRatio(150)
    bool isFileImage = false;
    std::function<void()> onTap;
};

class CircularImageWidget : public QWidget {
    Q_OBJECT
public:
    enum class Source { DefaultAvatar, Network, File, Asset };

    CircularImageWidget(QString path, CircularImageArgs args = {}, QWidget* parent = nullptr);
    Source source() const { return m_source; }
    // True while the picture could not be loaded (the null picture shows).
    bool showsReplacement() const { return m_failed; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_path;
    CircularImageArgs m_args;
    Source m_source;
    QPixmap m_picture;
    QString m_asset;  // the default avatar or an asset picture, drawn at the widget's size
    bool m_failed = false;
    NetworkImageLoader* m_loader = nullptr;
};

CircularImageWidget* circularImageWidget(const QString& path, CircularImageArgs args = {}, QWidget* parent = nullptr);
