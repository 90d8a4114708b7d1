#pragma once
// Makes any text fit a message box: every character shown as what it is,
// never as a layout command, and a text too long to read shortened in the
// middle with an ellipsis, so that the box opens at once and fits the screen.

#include <QString>

#include <string_view>

struct BoxTextLimits {
    // UTF-16 units looked at: of a longer text only the first and the last
    // half of this many, around a "…", so that a huge text costs no more.
    int maxUnits;
    // Lines: more than maxLines keep the first headLines and the last
    // tailLines around a line "…".
    int maxLines;
    int headLines;
    int tailLines;
    // Characters (as the reader sees them, a letter with its marks is one):
    // more than maxChars keep the first headChars and the last tailChars
    // around a "…". The end of a message says what went wrong: keep it.
    int maxChars;
    int headChars;
    int tailChars;
    // UTF-16 units kept of one character; stacked marks beyond are dropped.
    int maxCharUnits;
    // A run of characters without a blank longer than maxRun gets an
    // invisible break point (U+200B) after every runPiece characters, so that
    // it wraps within the box instead of stretching it past the screen.
    int maxRun;
    int runPiece;
};

inline constexpr BoxTextLimits kBoxTextLimits{65536, 12, 8, 3, 560, 400, 150, 16, 20, 20};

// Texts within the limits and free of control characters come back whole.
// Control characters other than the line feed and the tab, and format
// characters but the joiners (the bidirectional controls, tags...), become a mark
// naming their code point, "<U+202E>"; unpaired surrogates become U+FFFD.
QString BoxText(const QString& text);

// A UTF-8 text as BoxText sees it: decoded whole, or when it is too long to
// be looked at whole only its two ends around a "…", long enough that BoxText
// makes of a message quoting them exactly what it makes of one quoting all of
// it. A huge text so costs no more than a short one.
QString DecodedForBox(std::string_view text);

// BoxText of before + quoted + after, with what it keeps of quoted between
// the first-strong isolate and its pop (U+2068, U+2069), all after a
// left-to-right mark (U+200E): the quoted text is laid out in its own
// direction and cannot reorder the sentence, which reads left to right.
// before and after must be short and free of controls, so that BoxText keeps
// them whole; quoted is UTF-8, of any size (DecodedForBox).
QString QuotingBoxText(const QString& before, std::string_view quoted, const QString& after);
