// Helper process of the box tests: holds a box open, or streams puts into it until killed.
#include "manager/database/box/box.h"
#include "manager/database/box/type_registry.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    hive::TypeRegistry registry;
    auto box = hive::Box::open(QString::fromLocal8Bit(argv[1]), QString::fromUtf8(argv[2]), registry);
    if (!box) {
        std::printf("error %s\n", box.error().message.toLocal8Bit().constData());
        return box.error().kind == hive::HiveError::Kind::Locked ? 3 : 1;
    }
    if (std::strcmp(argv[3], "hold") == 0) {
        std::printf("open\n");
        std::fflush(stdout);
        char c;
        while (::read(STDIN_FILENO, &c, 1) > 0) {
        }
        return 0;
    }
    // A value large enough that a kill often lands inside a write.
    const QString padding(2000, QLatin1Char('x'));
    for (quint32 i = 0;; ++i) {
        const QString key = QString::number(i);
        std::vector<hive::Box::KeyValue> batch{{key, hive::HiveValue(qint64(i))},
                                               {key + QStringLiteral("-pad"), hive::HiveValue(padding)}};
        if (!box.value()->putAll(batch))
            return 1;
        std::printf("%u\n", i);
        std::fflush(stdout);
    }
}
