#pragma once
// The card of one label in every label grid: the preview fitted into the upper part, the name,
// the size in the current unit and, for a print-history copy, the number of prints; a soft
// shadow under the pointer and a context menu with the entries its list chooses.
#include "pages/template_widget/model/template_cell_menu_type.h"
#include "shared/state/subscription.h"
#include "widget/app_text_style.h"
#include "common/clock/timer.h"

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CircularProgress;
class NetworkImageLoader;
class QMenu;

struct TemplateCellArgs {
    // "http…": loaded from the network; any other non-empty text only enables the local file.
    QString imageUrl;
    QString localDirectoryName;
    // The folder lies among the print-history copies instead of the local library.
    bool isHistory = false;
    qint64 printNum = -1;  // negative: no count shown
    std::optional<QList<TemplateCellMenuType>> rightMenuTitleList;
    std::function<void(TemplateCellMenuType)> onMenuTap;
    std::optional<AppTextStyle> titleTextStyle;
    std::optional<AppTextStyle> sizeTextStyle;
};

class TemplateCell : public QWidget {
    Q_OBJECT
public:
    enum class Preview { network, localFile, blank };
    enum class Load { waiting, loaded, failed };

    TemplateCell(QString name, double height, double width, TemplateCellArgs args = {}, QWidget* parent = nullptr);
    ~TemplateCell() override;

    Preview previewSource() const { return m_source; }
    Load previewLoad() const { return m_load; }
    // Where the preview is drawn, for the card's current size.
    QRectF previewFrame() const;
    QString sizeText() const;
    // Empty when no count is shown.
    QString printNumText() const;
    // The local preview file read for this card.
    QString previewPath() const;
    // The context menu as it opens, its titles translated now.
    std::unique_ptr<QMenu> makeMenu(QWidget* parent = nullptr) const;
    // How far the hover shadow is shown, 0 to 1.
    double hoverProgress() const { return m_hover; }
    // The spinner shown while the preview loads; none once it has.
    CircularProgress* spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void startPreview();
    void finishPreview(Load load);
    void placeSpinner();
    void animateHover(double target);
    QSizeF layoutSize() const;

    QString m_name;
    double m_height;
    double m_width;
    TemplateCellArgs m_args;
    Preview m_source = Preview::blank;
    Load m_load = Load::waiting;
    QPixmap m_picture;
    NetworkImageLoader* m_loader = nullptr;
    CircularProgress* m_spinner = nullptr;
    QFutureWatcher<QImage> m_read;
    double m_hover = 0;
    double m_hoverFrom = 0;
    double m_hoverTarget = 0;
    qint64 m_hoverStart = 0;
    Timer m_hoverTimer;
    state::Subscription m_unit;
};

TemplateCell* templateCell(const QString& name, double height, double width, TemplateCellArgs args = {},
                           QWidget* parent = nullptr);
