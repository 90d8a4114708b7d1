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

QStringList MarkerChanges(std::span<const MarkerChange> markers) {
    QStringList said;
    for (const bool on : {true, false}) {
        for (const MarkerChange& marker : markers) {
            if (marker.after == on && marker.before != on)
                said << QString::fromUtf8(on ? marker.names.on : marker.names.off);
        }
    }
    return said;
}

QString KeyDescription(const Component& key, zv71::PrefixMode prefix) {
    // The words of the prefix keys' own names.
    if (prefix == zv71::pfStore && key.storesInto)
        return QStringLiteral("Запись в регистр ") + QString::fromUtf8(key.storesInto);
    if (prefix == zv71::pfRecall && key.recallsFrom)
        return QStringLiteral("Вызов из регистра ") + QString::fromUtf8(key.recallsFrom);
    return key.accessibleDescription ? QString::fromUtf8(key.accessibleDescription) : QString();
}
