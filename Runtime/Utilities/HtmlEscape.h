#pragma once

#include <string>

// The text with & < > " ' replaced by their character references, safe inside HTML content and
// quoted attribute values.
std::string EscapeHtml(const std::string& text);
