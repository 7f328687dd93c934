/*
 * Answers Qt's file dialogs without a user: a filter on the whole application sees each one being
 * shown, notes the file name it suggests, and accepts it with the answer set or, with none,
 * cancels it.
 */
#include "app/journeys/file_chooser_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

FileChooserAnswers::FileChooserAnswers()
{
    // A platform chooser would ask about overwriting in its own window, not in a QMessageBox this
    // filter can see.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qApp->installEventFilter(this);
}

FileChooserAnswers::~FileChooserAnswers()
{
    qApp->removeEventFilter(this);
}

bool FileChooserAnswers::eventFilter(QObject* watched, QEvent* event)
{
    // Saving over an earlier file: the chooser asks first, and the user says yes.
    auto* question = qobject_cast<QMessageBox*>(watched);
    if (question && event->type() == QEvent::Show && qobject_cast<QFileDialog*>(question->parentWidget())) {
        if (QAbstractButton* yes = question->button(QMessageBox::Yes))
            QMetaObject::invokeMethod(yes, &QAbstractButton::click, Qt::QueuedConnection);
        return false;
    }
    auto* chooser = qobject_cast<QFileDialog*>(watched);
    if (chooser && event->type() == QEvent::Show) {
        ++m_asked;
        // value(0) gives an empty name when nothing is selected.
        m_suggested = QFileInfo(chooser->selectedFiles().value(0)).fileName();
        if (m_answer) {
            chooser->selectFile(*m_answer);
            QMetaObject::invokeMethod(chooser, &QDialog::accept, Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(chooser, &QDialog::reject, Qt::QueuedConnection);
        }
    }
    // The event is only observed; returning true would keep it from the dialog.
    return false;
}
