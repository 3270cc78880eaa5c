#pragma once

#include <cstdint>

// A count that moves whenever a texture is made, loaded or destroyed or its data size may have
// changed (each texture class moves it where it sets its size): a texture's data size measured
// earlier still holds while the count stays. Any thread. The scripts' GUI layout reads the four
// bytes at the address in place.
void NoteTextureSizeChange();
const uint32_t* GetTextureSizeCountAddress();
