#pragma once

// The process-wide state of the shader language runtime: start-up and clean-up, the global maximum
// level of detail, and the table that interns tag names and values ("Queue", "Transparent") as small
// integers, compared without regard to case. Main thread.

#include <map>
#include <string>

// Once: the global maximum LOD, the global property sheet and the default environments.
void InitShaderScript();
// Empties the keyword table and the global sheet. Property names and tags stay interned: engine
// code keeps their IDs in function-local statics for the process's life.
void CleanupShaderScript();

// The tag ID of a name or value, added when new (IDs 0, 1, 2, ...); "Queue" and "QUEUE" are one ID,
// whose text is the one the table received first.
int ShaderTagID(const std::string& text);
// The text of a tag ID; "<unknown tag>" for one never handed out.
std::string GetShaderTagName(int id);

// Tags of a subshader or pass: tag name ID -> tag value ID.
using ShaderTagMap = std::map<int, int>;
// The value ID of a tag, or -1.
int FindShaderTag(const ShaderTagMap& tags, int name);

// The limit every shader's LOD is held to unless it has its own; INT_MAX at start.
int GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLODValue(int lod);
