#pragma once

#include <cstddef>
#include <string>

// How often part occurs in text, not overlapping (a log's lines, a run's output).
inline size_t CountInText(const std::string& text, const std::string& part)
{
    size_t count = 0;
    if (part.empty())
        return count;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}
