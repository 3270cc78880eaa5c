/*
 * Turns an "audio" description into an AudioClip's settings and encoded bytes. ImportAudioClip
 * checks the keys, reads the named file, opens it with the sound decoders and compares the probed
 * type with the one its extension promises. The clip is written only after the last check, so a
 * refused description leaves it as it was. ImportAudioKind connects this to the data builder
 * through the table at the end, and has the fields that the file settles refused when the
 * description also sets them.
 */
#include "Tools/DataBuilder/AudioImporter.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <nlohmann/json.hpp>

#include "External/Sound/Decoder.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionKind.h"

using json = nlohmann::json;

namespace
{
// The decoder type an accepted extension must probe as (the three kinds the builder takes).
int ExpectedType(const std::string& extension)
{
    const int type = AudioTypeFromExtension(extension);
    // A three-character extension ending in 2, such as mp2, is refused even when it maps to the
    // MPEG type. The size test comes first so that extension[2] exists.
    const bool mp2 = extension.size() == 3 && std::tolower(static_cast<unsigned char>(extension[2])) == '2';
    return (type == SoundKit::kSoundTypeOggVorbis || type == SoundKit::kSoundTypeWAV || type == SoundKit::kSoundTypeMPEG) && !mp2
               ? type
               : SoundKit::kSoundTypeUnknown;
}

// The phrases carry their article because they are placed straight into the type mismatch message
// of ImportAudioClip.
const char* TypeName(int type)
{
    switch (type)
    {
    case SoundKit::kSoundTypeOggVorbis: return "an Ogg Vorbis file";
    case SoundKit::kSoundTypeWAV: return "a WAV file";
    case SoundKit::kSoundTypeAIFF: return "an AIFF file";
    case SoundKit::kSoundTypeMPEG: return "an MPEG audio file";
    default: return "no sound file the engine reads";
    }
}
} // namespace

bool IsAudioDecidedClipField(const std::string& field)
{
    static const char* const kFields[] = {"m_Format", "m_Type", "m_3D", "m_UseHardware", "m_Stream", "m_AudioData"};
    return std::any_of(std::begin(kFields), std::end(kFields), [&](const char* name) { return field == name; });
}

// Stops at the first problem, adding one error and returning false.
bool ImportAudioClip(AudioClip& clip, const json& audio, const std::string& sourceFolder, const std::string& path,
                     std::vector<std::string>& errors)
{
    // Returns false so that a check can report and leave in one statement. The key brings its own
    // dot; an empty key blames the whole description.
    auto error = [&](const std::string& key, const std::string& reason) {
        errors.push_back(path + key + ": " + reason);
        return false;
    };
    if (!audio.is_object())
        return error("", "expected an object with \"file\", \"loadType\", \"3D\" and \"hardware\"");
    for (auto it = audio.begin(); it != audio.end(); ++it)
        if (it.key() != "file" && it.key() != "loadType" && it.key() != "3D" && it.key() != "hardware")
            return error("." + it.key(), "not a key of an audio description (\"file\", \"loadType\", \"3D\", \"hardware\")");

    auto file = audio.find("file");
    if (file == audio.end() || !file->is_string() || file->get_ref<const std::string&>().empty())
        return error(".file", "expected the path of a .ogg, .wav or .mp3 file");
    int loadType = AudioClip::kDecompressOnLoad;
    if (auto given = audio.find("loadType"); given != audio.end())
    {
        // The range is tested in 64 bits before the value is narrowed to int: 4294967296 would
        // otherwise become 0 and pass as a load type. A number written as 1.0 is refused, since it
        // is not stored as an integer.
        if (!given->is_number_integer() || given->get<int64_t>() < 0 || given->get<int64_t>() > 2)
            return error(".loadType", given->dump() + " is not a load type: expected 0 (decompress on load), 1 (compressed in memory) or 2 (streamed)");
        loadType = given->get<int>();
    }
    bool is3D = true, hardware = false;
    for (auto [key, value] : {std::pair<const char*, bool*>{"3D", &is3D}, {"hardware", &hardware}})
        if (auto given = audio.find(key); given != audio.end())
        {
            if (!given->is_boolean())
                return error(std::string(".") + key, "expected true or false");
            *value = given->get<bool>();
        }

    const std::string& name = file->get_ref<const std::string&>();
    const int expected = ExpectedType(ExtensionOf(name));
    if (expected == SoundKit::kSoundTypeUnknown)
        return error(".file", "'" + name + "' is not a .ogg, .wav or .mp3 file");
    // The condition groups as (absolute or no source folder), so the name is joined to the folder
    // only when it is relative and a folder is given.
    const std::string location = IsAbsoluteFilePath(name) || sourceFolder.empty() ? name : JoinPath(sourceFolder, name);
    std::string bytes;
    if (!IsRegularFile(location) || !ReadTextFile(bytes, location))
        return error(".file", "'" + location + "' could not be read");

    auto source = std::make_shared<SoundKit::ByteSource>();
    // The source borrows the buffer, so bytes must stay unchanged and outlive the decoder. Being
    // declared first, it is destroyed last.
    source->Borrow(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    SoundKit::Result result = SoundKit::kOK;
    std::unique_ptr<SoundKit::Decoder> decoder = SoundKit::OpenDecoder(source, SoundKit::kSoundTypeUnknown, &result);
    // Without a decoder the bytes are probed directly, so that the error can still say what the
    // file holds.
    const int probed = decoder != nullptr ? decoder->type : SoundKit::ProbeSoundType(source->data, source->size);
    // An AIFF file read as WAV's kin is still not what its extension says.
    if (decoder == nullptr || probed != expected)
        return error(".file", "'" + location + "' is " + TypeName(probed) + ", not " + TypeName(expected) + " its extension names");
    // This must precede the decoding below, which sizes its buffer by the channel count.
    if (decoder->channels < 1 || decoder->channels > 8 || decoder->rate < 1)
        return error(".file", "'" + location + "' has " + std::to_string(decoder->channels) + " channels at " +
                                  std::to_string(decoder->rate) + " Hz: the engine plays 1 to 8 channels at a positive rate");
    // The length: known from the header, or found by decoding.
    unsigned int frames = decoder->frames;
    if (frames == 0)
    {
        // Room for 4096 frames of interleaved samples: 8192 floats for a stereo file. Read counts
        // in frames and ends the loop with 0. Only the count is kept, since the clip takes the
        // encoded bytes.
        std::vector<float> chunk(size_t(4096) * size_t(decoder->channels));
        while (unsigned int got = decoder->Read(chunk.data(), 4096))
            frames += got;
    }
    if (frames == 0)
        return error(".file", "'" + location + "' holds no sound");

    clip.SetType(probed);
    clip.SetFormat(decoder->format);
    clip.SetProbedLayout(decoder->channels, decoder->rate);
    clip.Set3D(is3D);
    clip.SetUseHardware(hardware);
    clip.SetLoadType(loadType);
    clip.SetAudioData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return true;
}

namespace
{
// The result is not needed, because errors go straight into the builder's list. The check for
// decided fields runs even after a failed import.
void ImportAudioKind(DataBuilder& builder, Object& object, const json& audio, const json& description, FileBuild&, const std::string& path)
{
    ImportAudioClip(static_cast<AudioClip&>(object), audio, builder.SourceFolder(), path + ".audio", builder.Errors());
    RefuseDecidedFields(builder, description, IsAudioDecidedClipField, path, "the audio description decides this field");
}

const DescriptionKind kAudioImporterKindEntries[] = {
    {DescriptionKind::kObjects, "audio", kClassAudioClip, "only an AudioClip takes an audio description", nullptr, ImportAudioKind},
};
} // namespace

const DescriptionKindTable kAudioImporterKinds = kAudioImporterKindEntries;
