#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

// Parses a description's JSON text. A key given twice in one object is refused (the parser would
// keep the last silently): error is "<place>: the key '<key>' is given twice", the place the key's
// path in the text ("levels[0].gameObjects[1].name"; "<root>.<key>" at the top, the key alone
// without a root). Text that is not JSON: "<root>: not valid JSON: <the parser's reason>" (without
// "<root>: " when there is none).
bool ParseDescriptionJson(const std::string& text, const std::string& root, nlohmann::json& value, std::string& error);
