#pragma once

#include <string>

class QLocale;

// The locale's decimal separator in UTF-8, "." when it names none.
std::string LocaleSeparator(const QLocale& locale);
