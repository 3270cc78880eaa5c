#pragma once

// The cutter of "!!GLES" program texts: one text holds the common code and the two stages'
// sections, "#ifdef VERTEX" ... "#endif" and "#ifdef FRAGMENT" ... "#endif". Program texts come
// from loaded assets: any text is accepted and nothing is read past its end.

#include <string>
#include <string_view>

// Cuts the section that begins with "#ifdef " followed by the name out of the text and gives its
// body: from behind the opening text to the "#endif" that closes it, counting each "#if" (of any
// kind) met before the next "#endif" as one level of nesting. The opening text, the body and the
// closing "#endif" leave the text. A missing section, or one without its closing "#endif", gives an
// empty body and leaves the text as it was.
std::string CutGlslSection(std::string& text, std::string_view name);

// The vertex text (common text followed by the vertex body) and the fragment text (common text
// followed by the fragment body); the vertex section is cut first.
void SplitGlslSource(std::string_view source, std::string& vertex, std::string& fragment);
