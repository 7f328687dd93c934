#pragma once
// The settings list: about, interface language, shortcut keys, clearing the cache, backup
// and restore, and the version check. Rebuilt whenever the language changes.
#include "shared/state/subscription.h"

#include <QWidget>

class QLabel;
class TileWidget;

class SettingDialog : public QWidget {
    Q_OBJECT
public:
    // `width` and `height` are already scaled.
    SettingDialog(double width, double height, QWidget* parent = nullptr);

    TileWidget* row(int index) const { return m_rows.value(index); }
    QLabel* languageText() const { return m_language; }
    QLabel* cacheText() const { return m_cache; }
    QLabel* versionText() const { return m_version; }

    // Empties the cache folder, shows the loading overlay and counts again 2 s later.
    void cleanCache();

private:
    void rebuild();
    void showCacheSize();
    void openLanguageList();

    double m_width;
    double m_height;
    QWidget* m_list = nullptr;
    QList<TileWidget*> m_rows;
    QLabel* m_language = nullptr;
    QLabel* m_cache = nullptr;
    QLabel* m_version = nullptr;
    state::Subscription m_langWatch;
    state::Subscription m_cacheWatch;
};

// Opens the dialog in the common frame over the window, 700 u square.
void showSettingDialog();
// Opens the store page of this brand's application, when the build names one.
void openAppStore();
