#pragma once

// The progress of a load that reads a known number of objects: each object read (or skipped)
// advances it by one, and the fraction done, times a scale, goes to the sink when there is one.
// Used by the thread that runs the load.
struct LoadProgress
{
    // Receives done x scale / total (1 when total is 0).
    typedef void (*Sink)(void* target, float value);

    LoadProgress() = default;
    LoadProgress(Sink sink, void* target, float scale, float total) : sink(sink), target(target), scale(scale), total(total) {}

    void Advance(float n)
    {
        done = done + n < total ? done + n : total;
        if (sink != nullptr)
            sink(target, total == 0.0f ? 1.0f : done * scale / total);
    }

    Sink sink = nullptr;
    void* target = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float done = 0.0f;
};
