#pragma once

// From ShaderScript text to a runnable runtime shader: the text is parsed into its tree, then the
// tree is built into the shader's default properties, subshaders, passes with their device state
// objects, texture stages and GPU programs. Only what the current device can use is built: programs
// it cannot run are dropped, and a subshader whose UsePass finds nothing is dropped whole. Main
// thread; one build at a time (the parser's state is process-wide).

#include "External/ShaderScript/ShaderErrors.h"

#include <cstddef>
#include <memory>

struct ParserShader;
struct ParserShaderState;
class ShaderState;

namespace ShaderScript
{
class IntShader;
class Pass;
class ShaderLookup;

// Parses length bytes of text for the renderer type platform and builds the shader. Fallbacks, used
// passes and dependencies are found through lookup (null: none is found). The tree is handed out
// through tree (null when the text did not parse), also when building fails. Null after a parse
// error, or when no subshader can run (with the warning "No subshaders can run on this graphics
// card" unless the shader says Fallback Off); the messages are in errors.
IntShader* ParseShader(const char* text, size_t length, ShaderLookup* lookup, std::unique_ptr<ParserShader>& tree,
                       ShaderErrors& errors, int platform);

// Builds the tree into a new shader (never null; it may hold no subshader).
IntShader* BuildIntShader(const ParserShader& tree, ShaderLookup* lookup, ShaderErrors& errors);

// The runtime render state of a parsed state: values interned, device state objects made by the
// current device (none without one). Property references are recorded as used by pass (optional).
void ConvertPassState(const ParserShaderState& parsed, ShaderState& state, Pass* pass);
} // namespace ShaderScript
