#pragma once
// The driver's output: the state of a session as one JSON object on one line.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "session.h"

namespace zv71::driver {

// A double as printf's "%.17g" writes it in the C locale ("-0" keeps its
// sign), whatever the process's locale.
std::string NumberG17(double v);

// Writes states one after the other. It keeps one object and rewrites its
// values in place, so a long --trace run does not rebuild the whole tree for
// every token.
class StateWriter {
public:
    // The state, with "token" first when one is given (the --trace form).
    // error is the error box text to report, or nullopt for null.
    const nlohmann::ordered_json& State(const Session& session, const std::optional<std::string>& error,
                                        const std::string_view* token);

    // The same as one line with its line feed. Texts may carry any bytes (the
    // clipboard's, a paste's): invalid UTF-8 is replaced, never breaks the line.
    std::string Line(const Session& session, const std::optional<std::string>& error, const std::string_view* token);

private:
    nlohmann::ordered_json traced_, plain_;
};

}  // namespace zv71::driver
