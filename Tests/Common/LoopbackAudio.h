#pragma once

// An audio manager in slot 3 whose sound system renders on the loopback output, for the life of
// the object; Render runs the manager's frame pass and returns frames of the stereo mix.

#include <gtest/gtest.h>

#include <vector>

#include "External/Sound/SoundKit.h"
#include "External/Sound/System.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameManager.h"

class LoopbackAudio
{
public:
    LoopbackAudio()
    {
        if (Object* previous = GetManagerInSlot(kAudioManagerSlot))
            DestroyObjectNow(previous);
        AudioManager::SetOutputOverride(SoundKit::kOutputLoopback);
        manager = static_cast<AudioManager*>(CreateObjectOfClass(kClassAudioManager, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInSlot(kAudioManagerSlot, manager);
    }
    ~LoopbackAudio()
    {
        DestroyObjectNow(manager);
        SetManagerInSlot(kAudioManagerSlot, nullptr);
        AudioManager::SetOutputOverride(SoundKit::kOutputAutoDetect);
    }
    // Starts the sound system (after any settings the test gives the manager).
    void Wake() { manager->AwakeAfterLoad(kDefaultAwakeFromLoad); }

    std::vector<float> Render(int frames)
    {
        manager->Update();
        std::vector<float> out(size_t(frames) * 2);
        EXPECT_EQ(SoundKit::kOK, manager->GetSystem()->RenderLoopback(out.data(), frames));
        return out;
    }

    AudioManager* manager = nullptr;
};
