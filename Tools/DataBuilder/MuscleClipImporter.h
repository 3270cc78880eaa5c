#pragma once

// Gives an AnimationClip of the data builder its muscle clip, the compiled form an animator plays.
// The clip takes
//
//   "muscle": {
//     "human": true,                        a human clip (animation type 3); generic otherwise
//     "loop": false,                        the clip loops, its pose closed over the cycle
//     "sampleRate": 30,                     dense samples per second
//     "curves": [ { "muscle": "Left Arm Down-Up",      a muscle (HumanTrait's names), or
//                   "root": "T.x",                     a body-root part: T.x T.y T.z Q.x Q.y Q.z Q.w,
//                   "path": "Hero/arm_l", "attribute": "PositionX",   or a generic value (a
//                                                      transform channel, PositionX ... ScaleZ)
//                   "keys": [[t, v], ...] or [[t, v, inSlope, outSlope], ...] },
//                 ... ],
//     "flags": { "mirror", "loopBlendOrientation", "loopBlendPositionY", "loopBlendPositionXZ",
//                "keepOriginalOrientation", "keepOriginalPositionY", "keepOriginalPositionXZ",
//                "heightFromFeet" }         booleans; a loop blend of a part pins its motion to the
//                                           start's (no root motion along it)
//   }
//
// Every curve is sampled at the rate from the clip's first to its last key time into a dense clip
// (one binding per curve, float slots in curve order); a muscle or root curve drives its slot of
// the index array. Only dense clips are made: "streamed" is refused.
//
// The rule for the cycle's ends: m_StartX is the body root at the first sample and the stop root
// the one at the last (parts without a curve identity), m_DeltaPose holds the change from the stop
// back to the start (root and goals inverse(stop) * start, muscles start - stop), so that the clip
// evaluation's stop, start x inverse(delta), is the last sample. m_AverageSpeed is the root's
// travel over the clip's length. A refusal is an error "<path>.muscle.<key>: <reason>".

#include "Tools/DataBuilder/DescriptionKind.h"
