#pragma once
// What a screen reader is told after a key: what changed that a sighted user
// would look at, in one short utterance.

#include <QString>
#include <QStringList>
#include <span>

#include "layout_table.h"
#include "zv71/calc_state.h"

struct KeyChange {
    bool xWritten = false;  // the key wrote the X line, with the same text or not
    bool typing = false;    // and left a number being typed
    bool xChanged = false;  // the X line's text is not what it was before the key
    QString xAfter;
    QString prefix;       // the prefix pending now, as its key's face; empty: none
    QStringList markers;  // the spoken states of the markers that turned on or off
};

// The X line when it is the key's result, even unchanged, so that every
// operation is confirmed; while a number is typed, only when it grew. Else
// the prefix now pending. Then the markers. Empty: nothing to say.
QString KeySpeech(const KeyChange& change);

// The face of the key that set the prefix, or empty for pfNone.
QString PrefixFace(zv71::PrefixMode prefix);

// A marker around a key: what it is called in each state, and whether it
// was marked before the key and is marked after it.
struct MarkerChange {
    SpokenStates names;
    bool before = false;
    bool after = false;
};

// The spoken states of the markers that turned on, then of those that
// turned off (the first name the quantities entered), each in the order
// given.
QStringList MarkerChanges(std::span<const MarkerChange> markers);

// What a key tells of itself beside its name, with this prefix pending:
// after "П" or "ИП" the register it will store into or recall, where it has
// one; else its F function, as the layout table gives it.
QString KeyDescription(const Component& key, zv71::PrefixMode prefix);
