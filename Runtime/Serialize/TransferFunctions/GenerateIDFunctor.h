#pragma once

#include <cstdint>

// The one operation of the remap transfer kind: given a persistent pointer's instance ID and the
// meta flags accumulated from every field around it, answers the instance ID to store (when the
// transfer writes back) or merely observes it.
class GenerateIDFunctor
{
public:
    virtual ~GenerateIDFunctor() = default;
    virtual int32_t MapInstanceID(int32_t oldInstanceID, uint32_t metaFlags) = 0;
};
