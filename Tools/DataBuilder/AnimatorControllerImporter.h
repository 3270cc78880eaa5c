#pragma once

// Gives an AnimatorController of the data builder its constant, names and clip list, made once
// every object's fields are set (the clips' lengths are known then). The controller takes
//
//   "controller": {
//     "parameters": [ { "name": "Speed", "type": "float" | "int" | "bool", "default": value }, ... ],
//     "layers": [ {
//       "name": "Locomotion",                   unique
//       "blending": "override" | "additive",    (override)
//       "weight": w,                            (1 for the first layer, else 0)
//       "ikPass": true,                         (true)
//       "bodyMask": [ part, ... ],              (every part) of "Root", "Body", "Head", "LeftLeg",
//                                               "RightLeg", "LeftArm", "RightArm", "LeftFingers",
//                                               "RightFingers", "LeftFootIK", "RightFootIK",
//                                               "LeftHandIK", "RightHandIK"
//       "skeletonMask": [ "transform name", ... ],   (every node) the avatar's nodes it drives
//       "stateMachine": {
//         "defaultState": name,                 (the first state)
//         "states": [ { "name": "Walk", "speed": 1, "cycleOffset": 0, "mirror": false,
//                       "ikOnFeet": false, "loop": false, "tag": text,
//                       "motion": clip label | blend tree,      (none)
//                       "transitions": [ transition, ... ] }, ... ],
//         "anyState": [ transition, ... ] },
//       or, in place of a machine of its own,
//       "syncedTo": "an earlier layer with a machine", "timing": false,
//       "motions": { "state name": clip label | blend tree, ... }  its motion for each state (none)
//     }, ... ] }
//
//   blend tree: { "blend": "1D" | "simpleDirectional2D" | "freeformDirectional2D" | "freeformCartesian2D",
//                 "parameter": float parameter, "parameterY": float parameter (2D),
//                 "children": [ { "motion": clip label | blend tree, "threshold": t (1D, ascending)
//                                 | "position": [x, y] (2D), "mirror": false, "cycleOffset": 0 }, ... ] }
//   transition: { "to": state name, "duration": 0, "offset": 0, "atomic": false,
//                 "conditions": [ { "if": bool } | { "ifNot": bool } | { "greater": int or float,
//                   "than": x } | { "less": ..., "than": x } | { "equals": int, "value": n }
//                   | { "notEqual": int, "value": n } | { "exitTime": t }, ... ] }
//
// Names are hashed into the controller's table: parameters, layers, states as "Layer.State", tags,
// transitions as "Layer.From -> Layer.To" ("AnyState -> Layer.To"), skeleton-mask nodes. A leaf's
// clip ID is the clip's position among the controller's distinct clips; its duration the clip's
// length (its muscle clip's when it has one). The clip list follows the animator's binding order:
// layer by layer, state by state, each state's distinct clips in the order its tree reaches them.
// A refused description is an error "<path>.controller.<field>: <reason>", naming the field
// ("layers[0].stateMachine.states[1].transitions[0].to: no state 'Wav'"), and the controller keeps
// no constant.

#include "Tools/DataBuilder/DescriptionKind.h"
