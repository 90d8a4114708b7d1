#pragma once
// Switches the C and C++ global locales to one with a decimal comma for the
// length of a test, and back to "C" afterwards, whatever the test's outcome.

#include <clocale>
#include <cstring>
#include <exception>
#include <locale>

namespace zv71::test {

class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"", "ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                active_ = true;
                try {
                    std::locale::global(std::locale(std::setlocale(LC_ALL, nullptr)));
                } catch (const std::exception&) {}
                return;
            }
        }
        std::setlocale(LC_ALL, "C");
    }
    ~CommaLocale() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False when no locale with a decimal comma is installed.
    bool active() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace zv71::test
