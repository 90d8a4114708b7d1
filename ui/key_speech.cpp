#include "key_speech.h"

#include <string_view>

#include "zv71/keys.h"

namespace {

// Between the parts of one utterance: a comma would run into the decimal
// comma of a number.
constexpr QStringView kPartSeparator = u"; ";

QString FaceOf(std::string_view token) {
    const zv71::KeyInfo* key = zv71::FindKey(token);
    return key ? QString::fromUtf8(key->face.data(), qsizetype(key->face.size())) : QString();
}

}  // namespace

QString KeySpeech(const KeyChange& change) {
    QStringList parts;
    if (!change.prefix.isEmpty()) {
        parts << change.prefix;
    } else if (change.xWritten && (!change.typing || change.xChanged)) {
        parts << change.xAfter;
    }
    parts << change.markers;
    // The X line alone is the line's own text, not a copy of it.
    if (parts.size() == 1) return parts.front();
    return parts.join(kPartSeparator);
}

QString PrefixFace(zv71::PrefixMode prefix) {
    switch (prefix) {
    case zv71::pfF: return FaceOf("F");
    case zv71::pfStore: return FaceOf("P");
    case zv71::pfRecall: return FaceOf("IP");
    case zv71::pfNone: break;
    }
    return {};
}
