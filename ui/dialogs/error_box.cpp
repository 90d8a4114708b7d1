#include "error_box.h"

#include <string>
#include <string_view>

#include "box_text.h"
#include "zv71/faults.h"
#include "message_box.h"

void ShowErrorBox(QWidget* parent, const QString& message) {
    ExecMessageBox(parent, QMessageBox::Critical, BoxText(message));
}

void ShowQuotingErrorBox(QWidget* parent, const zv71::ConvertError& e) {
    const std::string message = zv71::ErrorBoxText(e);
    const std::string_view quoted = e.Quoted();
    const auto start = static_cast<std::size_t>(quoted.data() - e.what());
    const auto part = [&](std::size_t from, std::size_t size) {
        return QString::fromUtf8(message.data() + from, static_cast<qsizetype>(size));
    };
    ExecMessageBox(parent, QMessageBox::Critical,
                   QuotingBoxText(part(0, start), part(start, quoted.size()),
                                  part(start + quoted.size(), message.size() - start - quoted.size())));
}
