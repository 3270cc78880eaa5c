#pragma once

// Gives an Avatar of the data builder its constant, built by the engine's own avatar builder over a
// game object's hierarchy once every field is set. The avatar takes
//
//   "avatar": {
//     "root": label,                      the game object whose hierarchy the avatar describes
//     "kind": "human" | "generic",
//     "human": [ { "bone": "LeftUpperArm",  a human bone name (HumanTrait's)
//                  "transform": "arm_l",    the transform playing it
//                  "min": [x, y, z], "max": [x, y, z] },   limits in degrees (both or none)
//                ... ],
//     "skeleton": [ "name", ... ],        transforms whose current local pose is the default pose
//                                         (all under the root when not given)
//     "rootMotion": "name",               generic: the node carrying root motion
//     "twists": { "arm", "foreArm", "upperLeg", "leg", "armStretch", "legStretch", "feetSpacing" }
//   }
//
// A human is built as "VezerEngine.AvatarBuilder::BuildHumanAvatar" builds one (kind 3, options
// 0x10001), a generic avatar as BuildGenericAvatar (kind 2, 0x1). A refused description or a
// failure text of the builder is an error "<path>.avatar: <reason>".

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Tools/DataBuilder/DescriptionKind.h"
