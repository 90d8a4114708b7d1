#pragma once
// The keyboard as one table: each key's token, its face and what it does
// under each prefix. The window, the driver and the tests all take the keys
// from here, and every press goes through KeyInfo::press, the one place that
// chooses a branch by the pending prefix.

#include <span>
#include <string_view>

#include "zv71/machine.h"

namespace zv71 {

// One branch of a key: the whole operation under one prefix, closing step
// included.
using KeyBranch = void (*)(Machine&);
// A step some keys take on every press before the prefix is looked at;
// false ends the press there.
using KeyFirstStep = bool (*)(Machine&);

struct KeyInfo {
    std::string_view token;  // ASCII name, as the driver reads it
    std::string_view face;   // the caption on the key (UTF-8, a literal: data() ends in NUL)
    std::string_view alias;  // the face as the driver spells it, where that differs; else empty
    KeyFirstStep first;      // nullptr: none
    KeyBranch none;          // no prefix pending
    KeyBranch f;             // after "F"
    KeyBranch store;         // after "П"
    KeyBranch recall;        // after "ИП"

    // Runs the first step, then the branch of the prefix pending now.
    void press(Machine& m) const;
};

// All 28 keys: the ten digits first, in order, then the others.
std::span<const KeyInfo> Keys();

// The key with this token or with this face as the driver spells it, or nullptr.
const KeyInfo* FindKey(std::string_view tokenOrFace);

}  // namespace zv71
