#pragma once
// The decoded pictures of image, clip-art and frame elements, shared by every element that
// shows the same picture. A local file is decoded once for each path, size and modification
// time, so redrawing an element (a drag, a resize) decodes nothing again, at no more than the
// size any label draws it, in the form the painter draws without converting. A web picture is read
// from the file it was fetched into (named by a hash of its whole address) and fetched once
// when that file is missing; the open boards are repainted when it arrives.
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QString>

class ElementPictures {
public:
    enum class State { ready, pending, failed };
    struct Picture {
        State state = State::failed;
        QImage image;  // set when ready
    };

    // The longer side a picture is decoded at, at most: more than a label of 30 cm printed at
    // 300 dpi needs. A camera's 100-megapixel photo held 400 MB and was scaled from that on
    // every draw.
    static constexpr int kMaxSide = 4096;

    explicit ElementPictures(QString cacheFolder);

    // Safe from any thread; fetches start on the UI thread.
    Picture picture(const QString& source);
    // Moves on each finished fetch: what a pending picture was drawn as is stale then.
    quint64 generation() const;
    // Local files decoded so far (each path, size and modification time once).
    int decodeCount() const;

private:
    struct Kept {
        qint64 size = -1;
        qint64 modified = 0;
        QImage image;
    };
    Picture local(const QString& path);
    Picture remote(const QString& url);

    const QString m_cacheFolder;
    mutable QMutex m_mutex;
    QHash<QString, Kept> m_local;
    QSet<QString> m_fetching;
    QSet<QString> m_failed;
    int m_decodes = 0;
    quint64 m_generation = 0;
};

// The program's pictures, fetched into its cache folder.
ElementPictures& elementPictures();
