#pragma once
// The keyboard as one table: each key's token, its face and its operation.
// The window, the driver and the tests all take the keys from here.

#include <span>
#include <string_view>

#include "machine.h"

namespace zv71 {

struct KeyInfo {
    std::string_view token;  // ASCII name, as the driver reads it
    std::string_view face;   // the caption on the key (UTF-8)
    void (*press)(Machine&);
};

// All 28 keys: the ten digits first, in order, then the others.
std::span<const KeyInfo> Keys();

// The key with this token or face, or nullptr.
const KeyInfo* FindKey(std::string_view tokenOrFace);

}  // namespace zv71
