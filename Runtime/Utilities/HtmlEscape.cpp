/*
 * Copies the text in one pass over the input, so an & that already starts a reference is escaped
 * again: "&lt;" becomes "&amp;lt;".
 */
#include "Runtime/Utilities/HtmlEscape.h"

std::string EscapeHtml(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}
