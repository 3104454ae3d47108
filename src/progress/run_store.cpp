#include "progress/run_store.h"

#include <cstdio>

#include "platform/prefs/preferences.h"

std::string RunStore::Key(int piece) {
    char key[32];
    std::snprintf(key, sizeof key, "%s%06d", KEY_PREFIX, piece);
    return key;
}

// Pieces from 1 on may outlive a header removed by a kill in the middle of a clear.
int RunStore::CountStored() const {
    int n = 1;
    while (prefs_.HasKey(Key(n))) ++n;
    return n;
}

void RunStore::Begin(const std::string& header) {
    Clear();
    prefs_.SetString(Key(0), header);
    next_ = 1;
}

void RunStore::Append(const std::string& text) {
    if (text.empty() || next_ == 0) return;
    prefs_.SetString(Key(next_), text);
    ++next_;
}

std::optional<std::string> RunStore::Load() {
    stored_ = 0;
    if (!prefs_.HasKey(Key(0))) return std::nullopt;
    std::string text;
    for (int piece = 0; prefs_.HasKey(Key(piece)); ++piece) {
        text += prefs_.GetString(Key(piece), "");
        stored_ = piece + 1;
    }
    return text;
}

void RunStore::Clear() {
    // The header goes first, so a kill part-way leaves no record, only pieces Begin removes.
    const int count = std::max(CountStored(), next_);
    prefs_.DeleteKey(Key(0));
    for (int piece = count - 1; piece >= 1; --piece) prefs_.DeleteKey(Key(piece));
    next_ = 0;
    stored_ = 0;
}

void RunStore::SetAside(const std::string& text, const std::string& problem) {
    prefs_.SetString(SET_ASIDE_KEY, "# set aside: " + problem + "\n" + text);
    Clear();
}
