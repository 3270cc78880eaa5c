#pragma once

#include <vector>

class GameObject;
namespace SoundKit
{
class DSP;
}

// The filter units of a game object's components in component order: a built-in filter's unit
// (made on demand), a script component's unit (made on demand when create is set, else only an
// existing one). Null units are left out.
void CollectFilterDSPs(GameObject& gameObject, bool create, std::vector<SoundKit::DSP*>& units);
