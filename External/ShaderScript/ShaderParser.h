#pragma once

// The ShaderScript parse driver: one source text to its parse tree. It owns what the scanner and the
// grammar share during one parse (the platform, the stack of scope states, the tree being built, the
// message set, the temporary strings) and tears it all down before it returns. One parse at a time,
// main thread only.

#include <cstddef>
#include <memory>
#include <string>

#include "External/ShaderScript/ShaderErrors.h"

struct ParserShader;

// Parses length bytes of text (a leading UTF-8 byte-order mark is skipped) for the renderer type
// platform, reporting into errors. Null after a syntax error or when the parse stack would overflow;
// otherwise the tree, whose messages in errors decide whether the parse failed.
std::unique_ptr<ParserShader> ParseShaderIntermediate(const char* text, size_t length, int platform, ShaderErrors& errors);

// True when a SubProgram block with this platform string is for another renderer and is skipped:
// renderer types with a platform token ("opengl" 0, "d3d9" 1, "d3d11" 2, "ps3" 3, "xbox360" 6,
// "gles " 8, "flash" 9, "glesdesktop " 10) skip strings that do not contain it; 5 skips every
// string; 4, 7 and all others keep everything. No string is never skipped.
bool IsSubProgramForOtherPlatform(int platform, const char* platformString);

// The name of the shader parsed last (set when its name is read, before its properties), which later
// messages quote. Whoever parses another shader in between saves and restores it.
const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);

// Empties the current shader name and the scope state stack (shut-down).
void CleanupShaderParser();
