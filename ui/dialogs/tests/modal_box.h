#pragma once
// Runs code that opens a modal box, records what the box showed, and closes
// it, so a test fails instead of hanging on a box nobody answers.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTimer>

struct SeenBox {
    bool seen = false;      // a QMessageBox was the active modal widget
    bool wasModal = false;  // it was application- or window-modal
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QRect frame;      // where it stood on the screen
    QRect available;  // the screen's usable area
    QSize labelHint;  // what its text asks for at the box's width
    QSize labelSize;  // what its text got
};

template <typename Open>
SeenBox RunModalBox(Open open) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        poll.stop();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.seen = true;
            seen.wasModal = box->isModal();
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.format = box->textFormat();
            seen.icon = box->icon();
            for (QAbstractButton* button : box->buttons()) seen.buttons << box->standardButton(button);
            seen.frame = box->frameGeometry();
            seen.available = box->screen()->availableGeometry();
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                seen.labelSize = label->size();
                seen.labelHint = QSize(label->width(), label->heightForWidth(label->width()));
            }
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (QAbstractButton* ok = box ? box->button(QMessageBox::Ok) : nullptr) ok->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
        else modal->close();
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}
