#pragma once
// The texts every real clipboard test sends both ways, whatever the display
// server: a number, an exponent, blanks around a line break and Cyrillic.

#include <QTest>

#include <string>

inline void AddClipboardTexts() {
    QTest::addColumn<std::string>("text");
    QTest::newRow("number") << std::string("12,5");
    QTest::newRow("exponent") << std::string("-1,5E-7");
    QTest::newRow("spaces and line break") << std::string("  7,25 \n");
    QTest::newRow("Cyrillic") << std::string("ЕГГОГ");
}
