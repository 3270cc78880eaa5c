/*
 * Turns description text into a JSON value while refusing repeated keys, and offers a separate
 * nesting check that scans the raw text without parsing it. During a parse, CheckingBuilder
 * receives the library's events, keeps a stack of the open objects and arrays, and forwards the
 * events to the library's value builder. The stack supplies the path for the error message. The
 * nesting check has to be called by the user of these functions, before the parse, as
 * ParseDescriptionJson does not call it.
 */
#include "Tools/DataBuilder/DescriptionJson.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Utilities/Word.h"

namespace
{
using json = nlohmann::json;

// One open object or array of the text, for the path of a repeated key.
struct OpenValue
{
    bool isArray = false;
    size_t elements = 0;  // arrays: the elements finished so far, the index of the next one
    std::string key;      // objects: the key whose value is being read
    // Keys seen so far in this object only; the same key in a sibling or nested object is no
    // repeat.
    std::set<std::string> keys;
};

// Walks from the outermost value inwards. An object at key "levels", an array with 2 finished
// elements and an object at key "name" give "levels", "levels[2]", then "levels[2].name".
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

// The library's own value builder, with the repeated-key check in the same pass: each event goes to
// the builder after the check has seen it. (The library's callback parse walks the whole parent at
// the end of every object, which makes a long array of objects quadratic.)
class CheckingBuilder
{
public:
    CheckingBuilder(json& value, const std::string& root) : m_Builder(value), m_Root(root) {}

    const std::string& GetRepeated() const { return m_Repeated; }

    bool null() { return Finished(m_Builder.null()); }
    bool boolean(bool value) { return Finished(m_Builder.boolean(value)); }
    bool number_integer(json::number_integer_t value) { return Finished(m_Builder.number_integer(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Finished(m_Builder.number_unsigned(value)); }
    bool number_float(json::number_float_t value, const json::string_t& text) { return Finished(m_Builder.number_float(value, text)); }
    bool string(json::string_t& value) { return Finished(m_Builder.string(value)); }
    bool binary(json::binary_t& value) { return Finished(m_Builder.binary(value)); }

    bool start_object(std::size_t elements)
    {
        m_Open.push_back(OpenValue{});
        return m_Builder.start_object(elements);
    }
    bool key(json::string_t& key)
    {
        if (!m_Open.empty())
        {
            OpenValue& object = m_Open.back();
            // Stored before the repeat check, so that PathOf ends with the key being reported.
            object.key = key;
            // insert reports false for a key already in the set. Only the first repeat is
            // recorded, and parsing continues, so a syntax error further on is still found and
            // takes precedence.
            if (!object.keys.insert(key).second && m_Repeated.empty())
            {
                const std::string path = PathOf(m_Open);
                m_Repeated = (m_Open.size() == 1 && !m_Root.empty() ? m_Root + "." + path : path) + ": the key '" + key + "' is given twice";
            }
        }
        return m_Builder.key(key);
    }
    bool end_object() { return Closed(m_Builder.end_object()); }
    bool start_array(std::size_t elements)
    {
        m_Open.push_back(OpenValue{true});
        return m_Builder.start_array(elements);
    }
    bool end_array() { return Closed(m_Builder.end_array()); }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& exception)
    {
        // The library's builder throws here by default, which is how invalid text reaches the
        // catch in ParseDescriptionJson.
        return m_Builder.parse_error(position, token, exception);
    }

private:
    // An element of the enclosing array (if any) is complete.
    bool Finished(bool keep)
    {
        // Counting on completion keeps the index right for errors inside an element: while the
        // first one is being read, the count is still 0.
        if (!m_Open.empty() && m_Open.back().isArray)
            m_Open.back().elements++;
        return keep;
    }
    bool Closed(bool keep)
    {
        // The closed value must be popped before Finished runs, so that the enclosing array is the
        // one counted. In [[1,2],3] the inner array ends at 2 and is dropped, then the outer count
        // goes from 0 to 1.
        if (!m_Open.empty())
            m_Open.pop_back();
        return Finished(keep);
    }

    nlohmann::detail::json_sax_dom_parser<json> m_Builder;
    // A reference, so the root string must outlive the builder.
    const std::string& m_Root;
    std::vector<OpenValue> m_Open;
    std::string m_Repeated;
};
} // namespace

bool ParseDescriptionJson(const std::string& text, const std::string& root, nlohmann::json& value, std::string& error)
{
    json parsed;
    CheckingBuilder builder(parsed, root);
    try
    {
        json::sax_parse(text, &builder);
    }
    catch (const json::exception& exception)
    {
        error = (root.empty() ? std::string() : root + ": ") + "not valid JSON: " + exception.what();
        return false;
    }
    // Invalid JSON leaves the caller's value untouched, but a repeated key is reported only after
    // this assignment; callers must go by the return value.
    value = std::move(parsed);
    if (!builder.GetRepeated().empty())
    {
        error = builder.GetRepeated();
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
        // Handled ahead of the string test, so line breaks inside strings count too and the
        // reported line stays correct.
        if (c == '\n')
        {
            ++line;
            lineStart = i + 1;
        }
        if (inString)
        {
            // An escaped character is skipped whatever it is: in "a\"[" the second quote does not
            // end the string, so the bracket after it is not counted.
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
