#include "message_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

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
}
