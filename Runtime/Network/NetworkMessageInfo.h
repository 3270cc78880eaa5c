#pragma once

// What comes with a received call or state, as scripts see it: the sender's time in seconds, the
// sender's player index (-1 when not in the table) and the view. The managed record, field by field.

#include <cstdint>

#include "Runtime/Network/NetworkViewID.h"

struct NetworkMessageInfo
{
    double timestamp = 0.0;
    int32_t sender = -1;
    NetworkViewID viewID;
};

static_assert(sizeof(NetworkMessageInfo) == 24, "the managed NetworkMessageInfo is 24 bytes");
static_assert(sizeof(NetworkViewID) == 12, "the managed NetworkViewID is 12 bytes");
