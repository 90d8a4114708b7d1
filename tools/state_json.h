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

// The state, with "token" first when one is given (the --trace form). error is
// the error box text to report, or nullopt for null.
nlohmann::ordered_json StateJson(const Session& session, const std::optional<std::string>& error,
                                 const std::string_view* token);

// The object as one line with its line feed. Texts may carry any bytes (the
// clipboard's, a paste's): invalid UTF-8 is replaced, never breaks the line.
std::string JsonLine(const nlohmann::ordered_json& object);

}  // namespace zv71::driver
