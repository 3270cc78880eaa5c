#pragma once

// The particle driver: the global update list of the systems that play or still hold particles, and
// the frame around their update jobs. Begin prepares every system on the main thread and starts one
// job per system (two groups: the systems that trace rays against the world finish inside Begin,
// the others run on while the main thread goes on with the frame); End waits for them, finishes
// every system on the main thread and drops the systems that are done. The list and the
// jobs-pending flag are touched by the main thread only.

class ParticleSystem;

// A frame shorter than this, seconds, starts no jobs and gives no emitter velocity.
constexpr float kParticleMinFrameDelta = 1e-4f;

// The frame with the time manager's delta time.
void ParticleSystemBeginUpdateAll();
// The frame with this delta time (below 1e-4 s no job starts).
void ParticleSystemBeginUpdateAll(float deltaTime);
void ParticleSystemEndUpdateAll();
// Waits for the jobs and finishes every system; nothing when no jobs are pending. Every reader of
// a system's particles outside its job calls it first.
void ParticleSystemSyncJobs();
// Between a Begin that started jobs and the sync that finished them.
bool ParticleSystemJobsPending();

// The frame's ray budgets of the systems with world collisions, from the quality level's budget:
// quality 0 all its particles, 1 and 2 a fair share each and then the rest in list order; a
// countdown lets quality 2 trace one frame in five. Part of Begin.
void DistributeParticleRayBudget(int qualityBudget);

// The update list: joining appends; leaving moves the last entry into the slot.
void AddToParticleSystemUpdateList(ParticleSystem& system);
void RemoveFromParticleSystemUpdateList(ParticleSystem& system);
int GetParticleSystemUpdateListSize();
ParticleSystem& GetParticleSystemInUpdateList(int index);
