#pragma once

// The clips found under the audio directory, shared by the sound back ends.

#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_file.h"

namespace platform {

struct ClipFile {
    std::string name;  // path under the audio directory without the extension: "sfx/explosion"
    std::string path;
    ClipInfo info;
};

// Finds every .wav and .ogg file under the directory (other files are left alone) and reads its
// header, sorted by name. False with a message naming the file on a bad or doubled clip.
bool ListClipFiles(const std::string& audioDir, std::vector<ClipFile>& files, std::string& error);

// Clip names, ids and lengths: ids count from 1 in the order the names were given.
class ClipCatalog {
public:
    // `names` must be sorted, as ListClipFiles gives them.
    void Assign(std::vector<std::string> names, std::vector<float> lengths);
    ClipId IdOf(const std::string& name) const;
    bool Has(ClipId clip) const { return clip != NO_CLIP && clip <= names_.size(); }
    float LengthOf(ClipId clip) const { return Has(clip) ? lengths_[clip - 1] : 0.0f; }
    std::size_t Index(ClipId clip) const { return clip - 1; }

private:
    std::vector<std::string> names_;
    std::vector<float> lengths_;
};

}  // namespace platform
