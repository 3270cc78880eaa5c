#pragma once

// Has the C heap keep what a frame frees for the next frame instead of handing it back to the
// kernel: the graphics driver allocates and frees several megabytes of scene data each frame, and
// with the default limits the heap's top is trimmed after every frame and each page faulted in
// again, zeroed, the frame after. Up to 64 MB of freed memory then stays with the process; blocks
// below 32 MB come from the heap rather than from their own mappings. Called once at start-up.
void KeepFreedHeap();
