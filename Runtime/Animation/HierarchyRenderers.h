#pragma once

// The renderers whose visibility decides an animated hierarchy's culling, shared by the Animation
// and the Animator components. Main thread.

#include <vector>

class Renderer;
class Transform;

// Depth first from root, children in order: for each transform, the first component of its game
// object that is a Renderer or derives from it.
std::vector<Renderer*> FindHierarchyRenderers(Transform& root);
