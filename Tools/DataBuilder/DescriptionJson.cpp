#include "Tools/DataBuilder/DescriptionJson.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Utilities/Word.h"

namespace
{
// One open object or array of the text, for the path of a repeated key.
struct OpenValue
{
    bool isArray = false;
    size_t elements = 0;  // arrays: the elements finished so far, the index of the next one
    std::string key;      // objects: the key whose value is being read
    std::set<std::string> keys;
};

std::string PathOf(const std::vector<OpenValue>& open)
{
    std::string path;
    for (const OpenValue& value : open)
    {
        if (value.isArray)
            path += "[" + std::to_string(value.elements) + "]";
        else
            path += (path.empty() ? "" : ".") + value.key;
    }
    return path;
}
} // namespace

bool ParseDescriptionJson(const std::string& text, const std::string& root, nlohmann::json& value, std::string& error)
{
    using json = nlohmann::json;
    std::vector<OpenValue> open;
    std::string repeated;
    auto finishElement = [&open] {
        if (!open.empty() && open.back().isArray)
            open.back().elements++;
    };
    const json::parser_callback_t callback = [&](int, json::parse_event_t event, json& parsed) {
        switch (event)
        {
        case json::parse_event_t::object_start: open.push_back(OpenValue{}); break;
        case json::parse_event_t::array_start: open.push_back(OpenValue{true}); break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!open.empty())
                open.pop_back();
            finishElement();
            break;
        case json::parse_event_t::key:
            if (!open.empty() && parsed.is_string())
            {
                OpenValue& object = open.back();
                object.key = parsed.get<std::string>();
                if (!object.keys.insert(object.key).second && repeated.empty())
                {
                    const std::string path = PathOf(open);
                    repeated = (open.size() == 1 && !root.empty() ? root + "." + path : path) + ": the key '" + object.key + "' is given twice";
                }
            }
            break;
        case json::parse_event_t::value: finishElement(); break;
        }
        return true;
    };
    try
    {
        value = json::parse(text, callback);
    }
    catch (const json::exception& exception)
    {
        error = (root.empty() ? std::string() : root + ": ") + "not valid JSON: " + exception.what();
        return false;
    }
    if (!repeated.empty())
    {
        error = repeated;
        return false;
    }
    return true;
}

bool CheckJsonNesting(const std::string& text, int limit, std::string& error)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\n')
        {
            ++line;
            lineStart = i + 1;
        }
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > limit)
            {
                error = Format("the JSON nests arrays and objects more than %d deep (at line %zu, column %zu)", limit, line, i - lineStart + 1);
                return false;
            }
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

std::string ElementPath(const std::string& path, size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}
