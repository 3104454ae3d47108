/*
 * Lists the clip files of a directory tree and maps clip names to ids. The sorted order that
 * ListClipFiles produces matters to ClipCatalog, since IdOf searches by halves and takes the id
 * from the position it finds. An id therefore holds only until the next Assign.
 */
#include "platform/audio/clip_catalog.h"

#include <algorithm>
#include <filesystem>

namespace platform {

bool ListClipFiles(const std::string& audioDir, std::vector<ClipFile>& files, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(audioDir, ec)) {
        error = audioDir + ": no such audio directory";
        return false;
    }
    // Collected apart, so the caller's list stays as it was when a clip is bad.
    std::vector<ClipFile> found;
    for (fs::recursive_directory_iterator it(audioDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path& path = it->path();
        const std::string extension = path.extension().string();
        if (!it->is_regular_file(ec) || (extension != ".wav" && extension != ".ogg")) continue;
        ClipFile file;
        file.path = path.string();
        // With audioDir "assets/audio", the file "assets/audio/sfx/explosion.wav" is named
        // "sfx/explosion".
        file.name = fs::relative(path, audioDir, ec).replace_extension().generic_string();
        if (!ReadClipInfo(file.path, file.info, error)) return false;
        found.push_back(std::move(file));
    }
    if (ec) {
        error = audioDir + ": cannot list the audio directory: " + ec.message();
        return false;
    }
    std::sort(found.begin(), found.end(),
              [](const ClipFile& a, const ClipFile& b) { return a.name < b.name; });
    // Sorting puts equal names side by side, so comparing neighbours finds a .wav and an .ogg of
    // the same name.
    for (std::size_t i = 1; i < found.size(); ++i) {
        if (found[i].name == found[i - 1].name) {
            error = found[i].path + ": clip \"" + found[i].name + "\" also comes from " +
                    found[i - 1].path;
            return false;
        }
    }
    files = std::move(found);
    return true;
}

void ClipCatalog::Assign(std::vector<std::string> names, std::vector<float> lengths) {
    names_ = std::move(names);
    lengths_ = std::move(lengths);
}

ClipId ClipCatalog::IdOf(const std::string& name) const {
    const auto it = std::lower_bound(names_.begin(), names_.end(), name);
    if (it == names_.end() || *it != name) return NO_CLIP;
    // Shifted by one because 0 is NO_CLIP.
    return static_cast<ClipId>(it - names_.begin()) + 1;
}

}  // namespace platform
