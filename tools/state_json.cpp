#include "state_json.h"

#include <charconv>

namespace zv71::driver {

namespace {

using nlohmann::ordered_json;

const char* EntryName(EntryState e) {
    switch (e) {
    case esDone: return "esDone";
    case esReplace: return "esReplace";
    case esInteger: return "esInteger";
    case esFraction: return "esFraction";
    case esExponent: return "esExponent";
    case esError: return "esError";
    }
    return "esUnknown";
}

const char* PrefixName(PrefixMode p) {
    switch (p) {
    case pfNone: return "pfNone";
    case pfF: return "pfF";
    case pfRecall: return "pfRecall";
    case pfStore: return "pfStore";
    }
    return "pfUnknown";
}

ordered_json TextOrNull(const std::optional<std::string>& text) {
    return text ? ordered_json(*text) : ordered_json(nullptr);
}

}  // namespace

std::string NumberG17(double v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

ordered_json StateJson(const Session& session, const std::optional<std::string>& error,
                       const std::string_view* token) {
    const CalcState& s = session.machine.state;
    const MemoryDisplay& d = session.display;
    ordered_json j = ordered_json::object();
    if (token != nullptr) j["token"] = std::string(*token);
    j["lines"] = {
        {"T", d.Line(DisplayLine::LineT)},
        {"Z", d.Line(DisplayLine::LineZ)},
        {"Y", d.Line(DisplayLine::LineY)},
        {"X", d.Line(DisplayLine::LineX)},
    };
    j["markers"] = {
        {"R", session.markers.r},
        {"L", session.markers.l},
        {"C", session.markers.c},
        {"f", session.markers.f},
    };
    j["x"] = NumberG17(s.X);
    j["y"] = NumberG17(s.Y);
    j["z"] = NumberG17(s.Z);
    j["t"] = NumberG17(s.T);
    j["lastx"] = NumberG17(s.LastX);
    ordered_json mem = ordered_json::array();
    for (const double v : s.Mem) mem.push_back(NumberG17(v));
    j["mem"] = std::move(mem);
    j["param"] = {
        {"R", NumberG17(s.ParamR)},
        {"L", NumberG17(s.ParamL)},
        {"C", NumberG17(s.ParamC)},
        {"f", NumberG17(s.ParamF)},
    };
    j["entry"] = EntryName(s.EntryState);
    j["prefix"] = PrefixName(s.PrefixMode);
    j["angle"] = session.angle.Position() == 0 ? "rad" : "deg";
    j["error"] = TextOrNull(error);
    j["clipboard"] = TextOrNull(session.clipboard);
    j["listing"] = TextOrNull(session.listing);
    return j;
}

std::string JsonLine(const ordered_json& object) {
    std::string line = object.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    line += '\n';
    return line;
}

}  // namespace zv71::driver
