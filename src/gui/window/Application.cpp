/*
 * Catches any exception that escapes event delivery in notify, shows its message in a plain-text
 * error box with the application's name as title, and lets the event loop continue.
 */
#include "gui/window/Application.h"

#include <QMessageBox>

namespace vireo
{

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showStandardError(currentExceptionMessage());
    }
    return false;
}

void showStandardError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString currentExceptionMessage()
{
    try {
        // Rethrows the exception being handled so the catch clauses below can pick out
        // std::exception. Outside a handler, this throw would call std::terminate.
        throw;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

} // namespace vireo
