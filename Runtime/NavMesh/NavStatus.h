#pragma once

#include <cstdint>

// The result word of every operation of the navigation core: one of the three state bits on top,
// with detail bits below that may accompany either failure or success. A status is a failure
// exactly when its sign bit is set.
typedef uint32_t NavStatus;

enum : NavStatus
{
    StatusFailure = 0x80000000u,
    StatusSuccess = 0x40000000u,
    StatusInProgress = 0x20000000u,
    StatusDetailMask = 0x00FFFFFFu,

    WrongMagic = 0x01,
    WrongVersion = 0x02,
    OutOfMemory = 0x04,
    InvalidParam = 0x08,
    BufferTooSmall = 0x10,
    OutOfNodes = 0x20,
    PartialResult = 0x40,
    ValueNotSet = 0x80,
};

inline bool NavStatusFailed(NavStatus status) { return (status & StatusFailure) != 0; }
inline bool NavStatusSucceeded(NavStatus status) { return (status & StatusSuccess) != 0; }
inline bool NavStatusInProgress(NavStatus status) { return (status & StatusInProgress) != 0; }
inline bool NavStatusHasDetail(NavStatus status, NavStatus detail) { return (status & detail) != 0; }

// A polygon of one tile: polygon index in the low bits, then the tile slot index, then the
// slot's salt; the widths come from the mesh parameters. 0 names no polygon. A tile reference has
// the same layout with polygon index 0.
typedef uint32_t PolygonRef;
typedef uint32_t NavTileRef;
