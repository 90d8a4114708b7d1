#include "message_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

QString ApplicationTitle() {
    if (QString name = QGuiApplication::applicationDisplayName(); !name.isEmpty()) return name;
    if (QString name = QCoreApplication::applicationName(); !name.isEmpty()) return name;
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void ExecMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(parent);
    box.setIcon(icon);
    box.setWindowTitle(ApplicationTitle());
    // Before the text: an automatic format would scan it for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // A window manager gives the focus back to the window below; without one
    // the keyboard would reach nothing at all until the next click.
    if (parent) parent->window()->activateWindow();
}
