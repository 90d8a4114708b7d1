#pragma once
// The one way a handler runs its operation. Qt's event loop is not
// exception-safe, so nothing may escape a handler: an exception is shown in
// the error box here and the program goes on with the state it left.

#include <QString>
#include <exception>
#include <utility>

#include "error_box.h"
#include "zv71/faults.h"

class QWidget;

// For exceptions that carry no message of their own.
inline QString UnknownErrorText() { return QStringLiteral("Неизвестная ошибка."); }

// Runs the operation; returns false if it threw.
template <class Operation>
bool RunGuarded(QWidget* owner, Operation&& operation) noexcept {
    try {
        std::forward<Operation>(operation)();
        return true;
    } catch (const std::exception& e) {
        ShowErrorBox(owner, QString::fromStdString(zv71::ErrorBoxText(e)));
    } catch (...) {
        ShowErrorBox(owner, UnknownErrorText());
    }
    return false;
}
