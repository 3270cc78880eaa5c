#pragma once

#include <atomic>
#include <cstdint>

// The count of layer writes of any game object (GameObject::SetLayer, Reset, and a layer read from
// data): while it stays, every existing object's layer is what it was. Moved on the main thread;
// scripts read it through its address without a call.
const std::atomic<uint32_t>* GetLayerChangesAddress();
void CountLayerChange();
