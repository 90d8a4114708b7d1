// The one dispatch on the pending prefix. The prefix is read once, after the
// key's first step and before its branch: a branch that clears it (every
// closing step does) never lets another branch run.

#include "zv71/keys.h"

namespace zv71 {

void KeyInfo::press(Machine& m) const {
    if (first != nullptr && !first(m)) return;
    switch (m.state.PrefixMode) {
    case pfNone: none(m); break;
    case pfF: f(m); break;
    case pfStore: store(m); break;
    case pfRecall: recall(m); break;
    }
}

}  // namespace zv71
