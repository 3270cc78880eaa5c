#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Object;

// Gives a text asset of the data builder (a shader too: its source) its text from a file:
//
//   "scriptFile": "<file, relative to the description's folder (or absolute)>"
//
// The text is the file's bytes. Errors ("<path>.<key>: <reason>"): the key on an object that is no
// text asset, a file name that is no non-empty string, a file that cannot be read, and "m_Script"
// among the description's fields (the file gives the text). description is the object's.
void ImportScriptFile(Object& object, const nlohmann::json& description, const std::string& sourceFolder, const std::string& path,
                      std::vector<std::string>& errors);
