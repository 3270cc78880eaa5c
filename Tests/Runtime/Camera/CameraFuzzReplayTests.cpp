// The camera fuzz entry over its corpus and over mutations of its files.
#include "Fuzz/CameraFuzzTarget.h"

#include "Common/ConsoleOutput.h"
#include "Fuzz/FuzzCorpusReplay.h"

#include <gtest/gtest.h>

TEST(CameraFuzz, CorpusAndMutatedInputsReadAndWriteStably)
{
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("camera_read", &CameraFuzz::FuzzCameraRead);
    ASSERT_GE(files.size(), 2u);
    FuzzReplay::ReplayMutationsOf(files, &CameraFuzz::FuzzCameraRead, 20, 2000);
}
