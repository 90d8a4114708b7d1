/*
 * Turns a session into the driver's JSON by overwriting values in a tree kept between calls. State
 * picks one of two trees, copies a prebuilt skeleton into it on first use, then fills it from the
 * core, its display and markers, and the recorded texts. Numbers go in as strings, so infinity and
 * the sign of zero can be written, which JSON numbers do not guarantee. Line serializes what State
 * returns and adds the line feed.
 */
#include "state_json.h"

#include <array>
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
    // Reached only by a value outside the cases above, so an enumerator added later shows up under
    // this name.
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

// Reuses the string already held by the node.
void SetText(ordered_json& node, std::string_view text) {
    // A node left null by SetTextOrNull takes the other branch and becomes a string again.
    if (node.is_string()) {
        node.get_ref<std::string&>().assign(text);
    } else {
        node = std::string(text);
    }
}

// to_chars with this precision writes what printf's %.17g writes in the C locale.
std::string_view FormatG17(double v, std::array<char, 32>& buffer) {
    // The longest result has 24 characters, as in -1.7976931348623157e+308, so 32 bytes suffice.
    // No terminating zero is written: the length comes from result.ptr, and the view is valid only
    // while the caller's buffer lives.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::general, 17);
    return std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

void SetNumber(ordered_json& node, double v) {
    std::array<char, 32> buffer;
    SetText(node, FormatG17(v, buffer));
}

void SetTextOrNull(ordered_json& node, const std::optional<std::string>& text) {
    if (text) {
        SetText(node, *text);
    } else {
        // The member stays in the object as null, so the set and order of keys do not depend on
        // the session.
        node = nullptr;
    }
}

// The object with every member in its order, so that later writes only
// replace values.
ordered_json Skeleton(bool withToken) {
    ordered_json j = ordered_json::object();
    // ordered_json keeps insertion order, so token must be added before the rest to come first.
    if (withToken) j["token"] = "";
    j["lines"] = {{"T", ""}, {"Z", ""}, {"Y", ""}, {"X", ""}};
    j["markers"] = {{"R", ""}, {"L", ""}, {"C", ""}, {"f", ""}};
    for (const char* name : {"x", "y", "z", "t", "lastx"}) j[name] = "";
    j["mem"] = ordered_json::array();
    for (int i = 0; i < 14; ++i) j["mem"].push_back("");
    j["param"] = {{"R", ""}, {"L", ""}, {"C", ""}, {"f", ""}};
    for (const char* name : {"entry", "prefix", "angle"}) j[name] = "";
    for (const char* name : {"error", "clipboard", "listing"}) j[name] = nullptr;
    return j;
}

}  // namespace

std::string NumberG17(double v) {
    std::array<char, 32> buffer;
    return std::string(FormatG17(v, buffer));
}

const ordered_json& StateWriter::State(const Session& session, const std::optional<std::string>& error,
                                       const std::string_view* token) {
    // The forms need separate trees: writing a token into the plain one would leave that member in
    // later plain states.
    ordered_json& j = token ? traced_ : plain_;
    if (j.is_null()) {
        // Built once for the process: a copy costs less than building it again.
        static const ordered_json kPlain = Skeleton(false), kTraced = Skeleton(true);
        j = token ? kTraced : kPlain;
    }
    const CalcState& s = session.core.machine.state;
    const MemoryDisplay& d = session.core.display;
    if (token) SetText(j["token"], *token);
    ordered_json& lines = j["lines"];
    SetText(lines["T"], d.Line(DisplayLine::LineT));
    SetText(lines["Z"], d.Line(DisplayLine::LineZ));
    SetText(lines["Y"], d.Line(DisplayLine::LineY));
    SetText(lines["X"], d.Line(DisplayLine::LineX));
    ordered_json& markers = j["markers"];
    SetText(markers["R"], session.core.markers.r);
    SetText(markers["L"], session.core.markers.l);
    SetText(markers["C"], session.core.markers.c);
    SetText(markers["f"], session.core.markers.f);
    SetNumber(j["x"], s.X);
    SetNumber(j["y"], s.Y);
    SetNumber(j["z"], s.Z);
    SetNumber(j["t"], s.T);
    SetNumber(j["lastx"], s.LastX);
    ordered_json& mem = j["mem"];
    for (std::size_t i = 0; i < s.Mem.size(); ++i) SetNumber(mem[i], s.Mem[i]);
    ordered_json& param = j["param"];
    SetNumber(param["R"], s.ParamR);
    SetNumber(param["L"], s.ParamL);
    SetNumber(param["C"], s.ParamC);
    SetNumber(param["f"], s.ParamF);
    SetText(j["entry"], EntryName(s.EntryState));
    SetText(j["prefix"], PrefixName(s.PrefixMode));
    SetText(j["angle"], session.core.angle.Position() == 0 ? "rad" : "deg");
    SetTextOrNull(j["error"], error);
    SetTextOrNull(j["clipboard"], session.clipboard);
    SetTextOrNull(j["listing"], session.listing);
    // The reference is to the writer's own tree, so the next call of the same form overwrites it.
    return j;
}

std::string StateWriter::Line(const Session& session, const std::optional<std::string>& error,
                              const std::string_view* token) {
    std::string line = State(session, error, token).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    line += '\n';
    return line;
}

}  // namespace zv71::driver
