/*
 * Converts QLocale's decimal point to UTF-8, possibly several bytes, never returning an empty
 * string.
 */
#include "locale_separator.h"

#include <QLocale>

std::string LocaleSeparator(const QLocale& locale) {
    const QString separator = locale.decimalPoint();
    return separator.isEmpty() ? std::string(".") : separator.toStdString();
}
