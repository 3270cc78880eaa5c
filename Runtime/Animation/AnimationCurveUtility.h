#pragma once

// Editing tools on the curve variants for keys that code rather than an author makes: automatic
// tangents (a bias of 0 weighs the incoming and outgoing segment equally, 1 takes only the
// incoming one, -1 only the outgoing one), loop keys, quaternion hemisphere continuity, cutting a
// time range out of a curve and merging a float curve into one component of a Vector3 or
// quaternion curve. Slope writers set inSlope and outSlope to the same value and empty the caches.
// Nothing here reports or logs.

#include "Runtime/Animation/AnimationCurve.h"

// Both slopes of key i (valid) from its neighbours; the end keys get their one segment's chord.
// Does nothing below two keys.
template<class T>
void RecalculateSplineSlope(AnimationCurveTpl<T>& curve, int i, float bias);
// The same with the key list taken as a loop (key n - 1 is the same point as key 0).
template<class T>
void RecalculateSplineSlopeLoop(AnimationCurveTpl<T>& curve, int i, float bias);
// Adds the key at time that closes a loop (key 0's value, key 0's outSlope as both slopes) and
// loop-recomputes both end keys. Does nothing below two keys.
template<class T>
void AddLoopingKey(AnimationCurveTpl<T>& curve, float time);
// Keys flipped into one hemisphere, key 0 compared with the last key; then every slope recomputed.
void EnsureQuaternionContinuityAndRecalculateSlope(AnimationCurveQuat& curve);
// The last key flipped next to its predecessor and its slopes loop-recomputed.
void EnsureQuaternionLoopContinuity(AnimationCurveQuat& curve);

// value / divisor, or the zero value when |divisor| <= 1e-5.
template<class T>
T SafeDivide(const T& value, float divisor);
// A key at time on the segment from lhs to rhs, with the segment's slope there as both slopes.
template<class T>
KeyframeTpl<T> MakeInterpolatedKey(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, float time);
// The key nearest in time (at least one key); a tie goes to the earlier key.
template<class T>
int FindClosestKeyIndex(const AnimationCurveTpl<T>& curve, float time);
// Segment i (key i, key i + 1) for the time, looked for near the hint first (at least two keys).
template<class T>
int FindSegmentIndexWithHint(const AnimationCurveTpl<T>& curve, int hint, float time);
// dst's keys replaced by src's part between start and end (keys made at both cut points, times
// shifted by start); false, dst untouched, when src has fewer than two keys or the clamped range
// is shorter than 0.001.
template<class T>
bool GetCurveRange(const AnimationCurveTpl<T>& src, AnimationCurveTpl<T>& dst, float start, float end);
// Component c of every key of dst set from src, with keys added to dst where src has them.
template<class T>
void MergeComponentCurve(const AnimationCurve& src, int c, AnimationCurveTpl<T>& dst);
