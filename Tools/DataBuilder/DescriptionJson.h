#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

// Parses a description's JSON text. A key given twice in one object is refused (the parser would
// keep the last silently): error is "<place>: the key '<key>' is given twice", the place the key's
// path in the text ("levels[0].gameObjects[1].name"; "<root>.<key>" at the top, the key alone
// without a root). Text that is not JSON: "<root>: not valid JSON: <the parser's reason>" (without
// "<root>: " when there is none).
bool ParseDescriptionJson(const std::string& text, const std::string& root, nlohmann::json& value, std::string& error);

// The JSON parser keeps its own stack, but copying, printing and comparing a value recurse: text
// nested deeper than limit is refused before it is parsed. error: "the JSON nests arrays and
// objects more than <limit> deep (at line <line>, column <column>)".
bool CheckJsonNesting(const std::string& text, int limit, std::string& error);

// The path of an array's element in a description: "levels[2]".
std::string ElementPath(const std::string& path, size_t index);
