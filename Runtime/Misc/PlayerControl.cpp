#include "Runtime/Misc/PlayerControl.h"

namespace
{
PlayerControl* gPlayerControl = nullptr;
}

PlayerControl* GetPlayerControl() { return gPlayerControl; }
void SetPlayerControl(PlayerControl* player) { gPlayerControl = player; }
