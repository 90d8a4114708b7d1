/*
 * Shortens a message, or a clipboard text the conversion refused, and runs it in the shared modal
 * critical box.
 */
#include "error_box.h"

#include "box_text.h"
#include "message_box.h"
#include "zv71/faults.h"

void ShowErrorBox(QWidget* parent, const QString& message) {
    ExecMessageBox(parent, QMessageBox::Critical, BoxText(message));
}

void ShowConvertErrorBox(QWidget* parent, std::string_view text) {
    // Each view's size goes along, since a view need not end in a zero.
    const auto utf16 = [](std::string_view part) {
        return QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size()));
    };
    ExecMessageBox(parent, QMessageBox::Critical,
                   QuotingBoxText(utf16(zv71::kConvertErrorBefore), text, utf16(zv71::kConvertErrorAfter)));
}
