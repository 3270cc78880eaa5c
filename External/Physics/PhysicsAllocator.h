#pragma once

// Every allocation of the rigid-body library goes through the engine's memory manager under label
// Physics, aligned to at least 16 bytes.
//
// The hook is installed once for the whole process, before the library allocates anything (at
// static initialisation, and again, harmlessly, by every kit entry point that makes library
// objects), and it is never removed: a block must be freed by the allocator that made it, and
// library objects may be freed late — cooked meshes outlive the kit's SDK, and a mesh released at
// process exit runs after the memory manager's end. After that end the manager's own rule covers
// both directions: new blocks come from its fallback heap (and are freed there), and a free of a
// block whose heap has ended is left alone. The hook itself keeps no state that a destructor could
// end. Any thread.

class PhysicsAllocator
{
public:
    // Idempotent and thread-safe.
    static void Install();
    static bool IsInstalled();
};
