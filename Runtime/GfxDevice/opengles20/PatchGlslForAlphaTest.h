#pragma once

// The alpha test as program code, for a device without the alpha-test extension: the discard
// statement of each compare function (the generated fixed-function programs end with it) and
// alpha-test variants of GLSL fragment texts, whose main runs the text's own main and then
// discards by the function against the "_glesAlphaTestReference" uniform. Shader texts come from
// content, so every scan stays inside the text whatever it holds. Any thread (no GL).

#include <string>

// Appends the statement that discards a fragment whose alpha (a GLSL expression) fails the
// compare function (1 never ... 7 greater or equal: CompareFunction); nothing for other values.
void AppendAlphaTestDiscard(std::string& text, int function, const char* alpha);

// Whether the function needs a discard in the program (never ... greater or equal).
bool IsAlphaTestInProgram(int function);

// Makes the fragment text discard by the function: declares the reference uniform, renames the
// text's main and adds a main that calls it and tests the alpha of the output it wrote
// (gl_FragData[0] or gl_FragColor). False (the text maybe partly changed: the caller throws its
// copy away) when the function needs no test, or the text has no main or no such output.
bool PatchGlslForAlphaTest(std::string& fragmentText, int function);
