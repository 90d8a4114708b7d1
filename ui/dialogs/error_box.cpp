#include "error_box.h"

#include "box_text.h"
#include "message_box.h"

void ShowErrorBox(QWidget* parent, const QString& message) {
    ExecMessageBox(parent, QMessageBox::Critical, BoxText(message));
}
