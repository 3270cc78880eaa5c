#pragma once

#include "Runtime/Seams/Seam.h"

struct HardwareStatsRequest;  // the report service's request record

// The hardware statistics report. Filled by the report service when it is built; until then no
// report is sent.
class HardwareStatsSeam
{
public:
    virtual ~HardwareStatsSeam() = default;

    virtual void SendHardwareStats(HardwareStatsRequest** request) {}
    virtual void ReleaseStatsRequest(HardwareStatsRequest** request) {}
};
