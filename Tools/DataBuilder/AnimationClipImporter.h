#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Tools/DataBuilder/FieldPatcher.h"

class AnimationClip;

// Gives an AnimationClip of the data builder its curves, events and settings. The clip takes
//
//   "animation": {
//     "sampleRate": 60, "wrapMode": 0 | 1 once | 2 loop | 4 ping-pong | 8 clamp forever,
//     "compressed": false,                      rotation curves stored packed
//     "curves": [ { "path": "Arm/Hand",          the transform below the animated object ("" itself)
//                   "class": "Transform",        the animated class ("Material": the renderer's
//                                                material at the path; "MonoBehaviour" with
//                   "script": label,             the MonoScript of the script's field)
//                   "property": "m_LocalPosition.x",
//                   "keys": [[t, v, inSlope, outSlope], ...],
//                   "preInfinity": 2, "postInfinity": 2 },   0 ping-pong, 1 repeat, 2 clamp (default)
//                 ... ],
//     "events": [ { "time": s, "functionName": "OnStep", "data": text, "floatParameter": f,
//                   "intParameter": i, "objectReferenceParameter": label, "messageOptions": m }, ... ],
//     "bounds": { "center": [x, y, z], "extent": [x, y, z] }
//   }
//
// Curves go in through the clip's own SetCurve, so the one-component curves of a transform property
// merge into its whole rotation, position or scale curve; events through AddEvent, in time order.
// Every value is checked first: a refusal is an error "<path>.<key>: <reason>" and the clip is left
// as it was.
bool ImportAnimationClip(AnimationClip& clip, const nlohmann::json& description, const std::string& path,
                         FieldPatcher::ReferenceResolver& resolver, std::vector<std::string>& errors);
