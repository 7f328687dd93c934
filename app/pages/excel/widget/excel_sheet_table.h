#pragma once
// The table of one sheet in the import dialog: a search field, a header with the select-all box,
// the chosen/total counter and the column titles, and the data rows with their choice marks.
// Only the rows in view are drawn, so a sheet of 2,000 rows costs no more than a screenful.
#include "pages/edit/models/ribbon/excel/excel_sheet_model.h"
#include "pages/excel/provider/excel_drag_pisition.h"
#include "pages/excel/provider/excel_import_data_view_model.h"
#include "shared/state/subscription.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QLineEdit;
class QScrollBar;

class ExcelSheetTable : public QWidget {
    Q_OBJECT
public:
    struct Args {
        std::shared_ptr<ExcelImportDataViewModel> viewModel;
        bool isNewImport = true;
        int sheetPosition = 0;
        ExcelSheetModel sheet;
        bool firstRowSelected = true;
        bool showTopLine = true;
    };

    // Design sizes.
    static constexpr double kBarRowH = 50, kHeaderH = 50, kRowH = 50, kSelectW = 50, kNumberW = 90, kColumnW = 100,
                            kBarThickness = 15;

    explicit ExcelSheetTable(Args args, QWidget* parent = nullptr);

    // The titles of the columns: the first row's values when it holds the names ("Column3" for
    // an empty one), else Column1, Column2, ….
    static QStringList headerTitles(const ExcelSheetModel& sheet, bool firstRowSelected);

    bool filterActive() const;
    // Positions within the sheet's rows of the rows shown, in order.
    const QList<qsizetype>& shownRows() const { return m_shown; }
    QString counterText() const;
    bool selectAllTicked() const;
    void tapSelectAll();
    void tapShownRow(qsizetype shownPosition);
    // The number shown at the start of a row: data rows count from 1.
    qint64 rowNumber(qsizetype shownPosition) const;
    // Design width: the first row's cells, the choice and number columns.
    double tableWidth() const;

    QLineEdit* searchField() const { return m_search; }
    QScrollBar* horizontalBar() const { return m_hBar; }
    QScrollBar* verticalBar() const { return m_vBar; }
    BoardLTModel offset() const { return m_position->state(); }

    // Where things are, in widget pixels (for the pointer and for tests).
    QRectF selectAllRect() const;
    QRectF rowRect(qsizetype shownPosition) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void refilter();
    void layoutBars();
    double visibleRowsHeight() const;  // design units
    double verticalOverflow() const;
    double horizontalOverflow() const;

    Args m_args;
    const ExcelRibbonModel* m_state = nullptr;
    ExcelRibbonModel m_last;
    QList<qsizetype> m_shown;
    QString m_positionKey;
    std::shared_ptr<ExcelDragPisition> m_position;
    QLineEdit* m_search = nullptr;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    state::Subscription m_stateSub;
    state::Subscription m_positionSub;
};

ExcelSheetTable* sheetWidget(ExcelSheetTable::Args args, QWidget* parent = nullptr);
