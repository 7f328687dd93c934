#pragma once
// The right column of the home page over a window with its overlays: the banner list and the
// help link on a fake service, the signed-in user kept in the same temporary database, a
// recorder in place of the browser, and pictures served by the fake.
#include "../provider/home_info_fixture.h"
#include "app/widget/kit_fixture.h"
#include "common/web/url_tool.h"
#include "pages/auth/provider/user_info_view_model.h"
#include "pages/home/widget/home_user_actions.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

class RightColumnFixture : public KitFixture {
protected:
    RightColumnFixture()
    {
        installUserInfoServices({[this]() -> NetService& { return info.net; },
                                 [this]() -> std::optional<HiveUserModelEx> { return info.db.users(); }, {}, {}, {}});
        userInfoViewModelProvider().reset();
        UrlTool::setLauncher([this](const QString& address) {
            opened.append(address);
            return true;
        });
        actions = {[this] { ++loginOpened; }, [this] { ++userSettingsOpened; }, [this] { ++settingsOpened; }};
    }
    ~RightColumnFixture() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        userInfoViewModelProvider().reset();
        UrlTool::setLauncher(nullptr);
    }

    void signIn(const QString& nickname, const QString& email, qint64 isDesigner = 0, const QString& avatar = {})
    {
        UserModel user;
        user.id = 7;
        user.nickname = nickname;
        user.email = email;
        user.accessToken = QStringLiteral("tok-1");
        user.isDesigner = isDesigner;
        user.avatar = avatar;
        userInfoViewModelProvider().read()->updataModel(user);
    }

    // A picture at `path` of the fake service; its full address.
    QString servePicture(const std::string& path, QColor colour, const QString& caption = {})
    {
        QImage image(540, 142, QImage::Format_RGB32);
        image.fill(colour);
        if (!caption.isEmpty()) {
            QPainter p(&image);
            p.setPen(Qt::white);
            QFont font;
            font.setPixelSize(48);
            p.setFont(font);
            p.drawText(image.rect(), Qt::AlignCenter, caption);
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        CannedReply reply;
        reply.body = bytes.toStdString();
        reply.contentType = "image/png";
        info.service.reply(path, reply);
        return QString::fromStdString(info.service.baseUrl() + path);
    }

    static void click(QWidget* w, QPoint at = {})
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    }

    HomeInfoEnv info;
    HomeUserActions actions;
    QStringList opened;
    int loginOpened = 0;
    int userSettingsOpened = 0;
    int settingsOpened = 0;
};
