#pragma once

#include "Runtime/Seams/Seam.h"

class WWW;

// Web streams: compressed asset streams inside a download's bytes. Filled by the asset-bundle
// subsystem when it is built; until then no download carries a stream.
class DownloadSeam
{
public:
    virtual ~DownloadSeam() = default;

    // Per frame: every web stream takes what arrived.
    virtual void UpdateAllWebStreams() {}
    // After each arrival of a download's bytes (final: the transfer has ended): detects a stream in
    // the first bytes and feeds it what arrived.
    virtual void OnDataReceived(WWW& download, bool final) {}
    // The complete size a parsed stream header announces; absent: 0.
    virtual int StreamSize(const WWW& download) { return 0; }
    // Whether the download carries a stream, and whether that stream is complete.
    virtual bool HasStream(const WWW& download) { return false; }
    virtual bool IsStreamDone(const WWW& download) { return true; }
};
