#pragma once

// A scripted stand-in for the native Steam binding library, for the game's tests only: registers
// its functions under the entry-point names the binding resolves in the process ("__Internal"), so
// the binding's side of the contract (marshalling, sizes, order, errors) can be driven without a
// client. The tables script it through its own "SteamFake_" entry points. Nothing of it reaches the
// player or its data.
void RegisterSteamNativeFake();
