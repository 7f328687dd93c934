/*
 * Records each page and download request with its callback and leaves the test to call it, so
 * loading states and late answers can be checked in between. Lookups by name are answered at once
 * from a map.
 */
#pragma once
// Font service and downloader fakes that answer when the test says so.
#include "pages/edit/provider/net/font_catalog_services.h"

#include <QMap>

#include <vector>

class FakeFontService : public FontService {
public:
    struct PageCall {
        int pageNo;
        int pageSize;
        std::function<void(std::optional<QList<FontModel>>)> done;
    };
    void fontPage(int pageNo, int pageSize, std::function<void(std::optional<QList<FontModel>>)> done) override
    {
        // Nothing is answered until the test runs done, with a page or with nullopt for none.
        pages.push_back({pageNo, pageSize, std::move(done)});
    }
    void fontByName(const QString& name, std::function<void(std::optional<FontModel>)> done) override
    {
        // The name is noted before the answer, since done may start further calls.
        lookups << name;
        done(records.contains(name) ? std::optional<FontModel>(records.value(name)) : std::nullopt);
    }
    std::vector<PageCall> pages;
    QStringList lookups;
    QMap<QString, FontModel> records;
};

class FakeFontDownloader : public FontFileDownloader {
public:
    void download(const QString& address, const QString& name, std::function<void(std::optional<QString>)> done) override
    {
        calls.push_back({address, name, std::move(done)});
    }
    struct Call {
        QString address;
        QString name;
        std::function<void(std::optional<QString>)> done;
    };
    std::vector<Call> calls;
};

inline FontModel font(qint64 id, const QString& name, const QString& image = QStringLiteral("http://127.0.0.1:9/x.png"),
                      const QString& url = {})
{
    FontModel f;
    f.id = id;
    f.name = name;
    f.image = image;
    f.attachmentUrl = url;
    return f;
}

// Ids and names count up together: n = 2 from 5 gives Font5 and Font6.
inline QList<FontModel> fontPageOf(int n, int firstId = 1)
{
    QList<FontModel> out;
    for (int i = 0; i < n; ++i)
        out << font(firstId + i, QStringLiteral("Font%1").arg(firstId + i));
    return out;
}
