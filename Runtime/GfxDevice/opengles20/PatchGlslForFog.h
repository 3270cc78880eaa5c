#pragma once

// Fog variants of GLSL program texts: declares the fog uniforms and varyings, computes the fog
// factor right after the vertex text's gl_Position statement and blends the fragment output with
// the fog colour where the fragment text writes it. Shader texts come from content, so every scan
// stays inside the text whatever it holds. Any thread (no GL).

#include <cstddef>
#include <string>

// Fog modes 1 linear, 2 exponential, 3 exponential squared (any other mode adds no vertex code).
// roomForTwoVaryings: the vertex text's "varying " count + 2 is within the device's varying limit;
// it selects the vec4 form (factor and pre-multiplied colour) over the one-float form. On failure
// (no gl_Position or fragment output, or no statement end after it) both texts may be partly
// changed: the caller throws its copies away.
bool PatchGlslForFog(std::string& vertexText, std::string& fragmentText, int fogMode, bool roomForTwoVaryings);

// Whether the vertex text leaves room for the vec4 form's two varyings under the device's limit.
bool HasRoomForTwoFogVaryings(const std::string& vertexText, int maxVaryings);

// The number after a leading "#version" (blanks allowed before and after "#"), 0 without one.
int ReadGlslVersion(const std::string& text);
// The position of the first character that is neither a blank nor on a line that starts, after
// blanks, with "#".
size_t SkipPreprocessorLines(const std::string& text);
// The output a fragment text writes: "gl_FragData[0]" when it names it, else "gl_FragColor" when
// it names that; null when neither.
const char* FindGlslFragmentOutput(const std::string& fragmentText);
// Moves position past the next ";" and any line ends after it; true when the new position is still
// inside the text (position is left alone when there is no ";").
bool SkipStatement(const std::string& text, size_t& position);
