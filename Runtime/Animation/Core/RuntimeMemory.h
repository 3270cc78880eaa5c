#pragma once

// An animator's evaluation memory as one relocatable block: the evaluation memory, its controller
// memory, the state machine memories, the layers' blending states with their poses and values.
// The block is laid out record by record, each pointee after its owner in field order, the first
// record the evaluation memory itself at offset 0, aligned 16; it can then be copied whole as bytes
// (a recorded frame, its playback).

#include <cstddef>
#include <cstdint>
#include <string>

namespace dadarir
{
namespace memory
{
class Allocator;
}
struct EvaluationMemory;

// The first damaged field of the tree, by name ("" when sound): an array with a count and no
// elements, a missing state machine memory or state memory. Given a block, also any record or
// array of the tree reaching outside [block, block + size) (a frame read back from elsewhere).
std::string FindEvaluationMemoryFault(const EvaluationMemory& memory, const void* block = nullptr, size_t size = 0);

// The tree copied as one 16-byte aligned block from target, size its length; null (size 0) for a
// damaged tree or when target has no memory. The tree itself is left as it was.
EvaluationMemory* CompactEvaluationMemory(EvaluationMemory& memory, memory::Allocator& target, uint32_t& size);
} // namespace dadarir
