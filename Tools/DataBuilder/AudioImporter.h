#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class AudioClip;

// Gives an AudioClip of the data builder the encoded bytes of a sound file:
//
//   "audio": { "file": "<.ogg, .wav or .mp3 file, relative to the description's folder (or absolute)>",
//              "loadType": <0 decompress on load, 1 compressed in memory, 2 streamed (default 0)>,
//              "3D": <true or false (default true)>,
//              "hardware": <true or false (default false)> }
//
// The file is probed with the sound layer's decoders for its type, sample format, channels, rate
// and length; the clip keeps the file's bytes (a streamed clip's bytes go into the streamed
// resource file of the data file that holds it when the files are written). A file that cannot be
// read, is not of its extension's kind or holds no sound, and a bad key, are errors
// ("<path>.<key>: <reason>").
bool ImportAudioClip(AudioClip& clip, const nlohmann::json& audio, const std::string& sourceFolder, const std::string& path,
                     std::vector<std::string>& errors);

// The AudioClip fields an imported file decides.
bool IsAudioDecidedClipField(const std::string& field);
