// Runs the tests in the C library locale the environment asks for, as a Qt
// program does, so that a locale leaking into the core shows up as failures.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* wanted = std::getenv("LC_ALL");
    if (std::setlocale(LC_ALL, "") == nullptr && wanted && *wanted) {
        std::fprintf(stderr, "locale %s is not installed (generate it with localedef)\n", wanted);
        return 1;
    }
    if (wanted && std::strstr(wanted, "ru_RU") && std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
        std::fprintf(stderr, "locale %s does not use a decimal comma\n", wanted);
        return 1;
    }
    return RUN_ALL_TESTS();
}
