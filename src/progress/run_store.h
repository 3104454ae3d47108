#pragma once

#include <optional>
#include <string>

namespace platform {
class Preferences;
}

// The running level's record in the preferences store, as numbered pieces: the header first,
// then one piece per flush, so a flush is one small committed write and never rewrites what is
// already stored. A kill between two writes leaves whole pieces only.
class RunStore {
public:
    static constexpr const char* KEY_PREFIX = "RunRecord.";
    static constexpr const char* SET_ASIDE_KEY = "RunRecordSetAside";

    explicit RunStore(platform::Preferences& prefs) : prefs_(prefs) {}

    // Starts a new record with its header, removing any earlier one.
    void Begin(const std::string& header);
    void Append(const std::string& text);
    // The stored record's text; nullopt when there is none.
    std::optional<std::string> Load();
    // Adopts the stored record (read by Load) so that appends go on after it.
    void ContinueStored() { next_ = stored_; }
    void Clear();
    // Keeps a record that could not be used under its own key, with the problem, and clears it.
    void SetAside(const std::string& text, const std::string& problem);

private:
    static std::string Key(int piece);
    int CountStored() const;

    platform::Preferences& prefs_;
    int next_ = 0;
    int stored_ = 0;
};
