/*
 * Runs the listing through the shared box, unshortened and without an icon.
 */
#include "register_box.h"

#include "message_box.h"

void ShowRegisterBox(QWidget* parent, const QString& listing) { ExecMessageBox(parent, QMessageBox::NoIcon, listing); }
