/*
 * Builds a small form around one working number, m_value. A typed number, the up and down steps
 * and OK all store through finished(), which keeps the number within 1 to m_rowCount. The caller
 * sees nothing until OK, which hands the stored number to onConfirm; Cancel only runs close.
 */
#include "pages/excel/widget/excel_index_dialog.h"

#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/kit_text.h"
#include "widget/qty/input_num_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int px(double design)
{
    return int(std::round(uiRatio(design)));
}

} // namespace

ExcelIndexDialog::ExcelIndexDialog(int currentRow, int rowCount, std::function<void(int)> onConfirm, std::function<void()> close,
                                   QWidget* parent)
    : QWidget(parent)
    , m_rowCount(std::max(1, rowCount))
{
    // m_rowCount was raised to at least 1 beforehand, because std::clamp needs a lower bound no
    // greater than the upper one. Row 7 of 5 starts at 5, and with no rows the field starts at 1.
    m_value = std::clamp(currentRow, 1, m_rowCount);
    setFixedSize(px(300), px(200));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(20), px(20), px(20), px(20));
    auto* title = new QLabel(kitText(QStringLiteral("currentPageNum")), this);
    title->setStyleSheet(QStringLiteral("color: #999999"));
    column->addWidget(title);
    // An entry that yields no number leaves the last stored one in place.
    const auto done = [this](std::optional<QtyValue> value) {
        if (value)
            finished(int(value->toInt()));
    };
    InputNumArgs steps;
    steps.onQtyUpChanged = [this](QtyValue value) { finished(int(value.toInt())); };
    steps.onQtyDownChanged = steps.onQtyUpChanged;
    m_field = inputNumWiget(m_value, m_rowCount, 1, done, {}, done, px(260), 1, steps, this);
    column->addWidget(m_field);
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AppButtonArgs cancel;
    cancel.title = QStringLiteral("button_cancel");
    cancel.width = px(120);
    cancel.height = px(40);
    cancel.bgColor = QColor(0xFFF2F2F2);
    cancel.onTap = [close] {
        if (close)
            close();
    };
    m_cancel = appButton(std::move(cancel), this);
    buttons->addWidget(m_cancel);
    buttons->addSpacing(px(20));
    AppButtonArgs ok;
    ok.title = QStringLiteral("button_ok");
    ok.width = px(120);
    ok.height = px(40);
    ok.titleColor = Qt::white;
    ok.onTap = [this, onConfirm, close] {
        // Tapping OK finishes a typed number first.
        if (const auto typed = m_field->input()->finishInput())
            finished(int(typed->toInt()));
        // Copied before close() runs, so the row handed on doesn't depend on the dialog once it
        // has been dismissed.
        const int row = m_value;
        if (close)
            close();
        if (onConfirm)
            onConfirm(row);
    };
    m_ok = appButton(std::move(ok), this);
    buttons->addWidget(m_ok);
    buttons->addStretch();
    column->addLayout(buttons);
}

void ExcelIndexDialog::finished(int value)
{
    // Typing 99 with 12 rows stores 12, and 0 stores 1.
    m_value = std::clamp(value, 1, m_rowCount);
}
