#pragma once

// The audio tests' world: the object model, an audio manager on the loopback output in slot 3,
// clips made from fixture files, and rendering of the mix after the manager's frame pass.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/LoopbackAudio.h"
#include "Common/SoundMeasure.h"
#include "External/Sound/SoundKit.h"
#include "External/Sound/System.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"

// A centred mono source is heard at 1/sqrt(2) in each channel: a sine of amplitude a has RMS a / 2.
inline constexpr double kCentre = 0.70710678;

class AudioWorldTest : public ::testing::Test
{
protected:
    static constexpr int kRate = 44100;

    void SetUp() override
    {
        StartObjectModelForTests();
        audio = std::make_unique<LoopbackAudio>();
        manager = audio->manager;
        ConfigureManager(*manager);
        audio->Wake();
    }

    void TearDown() override
    {
        for (GameObject* gameObject : made)
            DestroyGameObjectHierarchy(*gameObject);
        for (int id : clips)
            if (Object* clip = FindObjectByInstanceID(id))
                DestroyObjectNow(clip);
        audio.reset();
    }

    // Before the manager wakes (disable audio, buffer size ...).
    virtual void ConfigureManager(AudioManager&) {}

    AudioClip& MakeClip(const std::vector<unsigned char>& file, bool is3D = true, int loadType = AudioClip::kDecompressOnLoad,
                        const char* name = "tone")
    {
        auto* clip = static_cast<AudioClip*>(CreateObjectOfClass(kClassAudioClip, 0, kMemAudio, kCreateObjectDefault));
        clip->SetName(name);
        clip->Set3D(is3D);
        clip->SetLoadType(loadType);
        clip->SetAudioData(file.data(), file.size());
        clip->AwakeAfterLoad(kDefaultAwakeFromLoad);
        clips.push_back(clip->GetInstanceID());
        return *clip;
    }

    GameObject& MakeObject(const char* name, const char* component, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", component, nullptr);
        GetComponent<Transform>(gameObject)->SetPosition(position);
        made.push_back(&gameObject);
        return gameObject;
    }

    AudioSource& MakeSource(AudioClip* clip, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        GameObject& gameObject = MakeObject("source", "AudioSource", position);
        AudioSource& source = *GetComponent<AudioSource>(gameObject);
        source.SetPlayOnAwake(false);
        source.SetClip(clip);
        return source;
    }

    AudioListener& MakeListener(const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        return *GetComponent<AudioListener>(MakeObject("listener", "AudioListener", position));
    }

    // The manager's frame pass, then frames of the mix.
    std::vector<float> Render(int frames) { return audio->Render(frames); }

    std::unique_ptr<LoopbackAudio> audio;
    AudioManager* manager = nullptr;
    std::vector<GameObject*> made;
    std::vector<int> clips;
};
