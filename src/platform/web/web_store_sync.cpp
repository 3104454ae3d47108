/*
 * Carries preference writes over from a session that ended before they were saved. AttachStore
 * first replays the page's journal into the preferences, then sets an observer that sends each
 * later change to the page as a JSON entry. ToJson writes the shape that Replay reads, so the two
 * must change together. Entries are applied in their stored order, because a later one may
 * overwrite or clear what an earlier one set.
 */
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/device.h"
#include "platform/log/log.h"

namespace platform {

namespace {

using Change = Preferences::Change;

// page/store_sync.js keeps each write in a journal until a save of the data folder to IndexedDB
// that began after it has finished; the journal is what the last session could not save.
EM_JS(char*, soulspire_store_unsaved, (),
      { return stringToNewUTF8(Module.soulspireStore.unsaved()); });
EM_JS(void, soulspire_store_record, (const char* change),
      { Module.soulspireStore.record(UTF8ToString(change)); });
EM_JS(void, soulspire_store_save, (), { Module.soulspireStore.save(); });

// These words are stored in the journal and compared again in Replay, so a renamed word makes
// entries already stored unreadable.
const char* KindName(Change::Kind kind) {
    switch (kind) {
        case Change::Kind::Int:
            return "int";
        case Change::Kind::String:
            return "string";
        case Change::Kind::Delete:
            return "delete";
        case Change::Kind::DeleteAll:
            return "clear";
    }
    return "clear";
}

// Only an int or a string entry gets a "value"; Replay looks for one only in those two kinds.
nlohmann::json ToJson(const Change& change) {
    nlohmann::json entry = {{"kind", KindName(change.kind)}, {"key", change.key}};
    if (change.kind == Change::Kind::Int) entry["value"] = change.number;
    if (change.kind == Change::Kind::String) entry["value"] = change.text;
    return entry;
}

// Puts one journal entry back into the store; false for an entry this build cannot read.
bool Replay(Preferences& prefs, const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("kind") || !entry["kind"].is_string()) return false;
    const std::string kind = entry["kind"];
    // A missing field becomes a JSON null, which fails the type checks below instead of throwing.
    const nlohmann::json key = entry.value("key", nlohmann::json());
    const nlohmann::json value = entry.value("value", nlohmann::json());
    if (kind == "clear") {
        prefs.DeleteAll();
    } else if (!key.is_string()) {
        return false;
    } else if (kind == "int" && value.is_number_integer()) {
        prefs.SetInt(key.get<std::string>(), value.get<int>());
    } else if (kind == "string" && value.is_string()) {
        prefs.SetString(key.get<std::string>(), value.get<std::string>());
    } else if (kind == "delete") {
        prefs.DeleteKey(key.get<std::string>());
    } else {
        return false;
    }
    return true;
}

void ReplayUnsaved(Preferences& prefs) {
    char* raw = soulspire_store_unsaved();
    // With exceptions turned off, text that does not parse gives a discarded value, which is not
    // an array and so takes the warning path.
    const nlohmann::json journal = nlohmann::json::parse(raw, nullptr, false);
    // stringToNewUTF8 allocates with malloc, so the text is freed here; the parsed journal holds
    // its own copy.
    std::free(raw);
    if (!journal.is_array()) {
        LogWarning("the journal of unsaved writes is not a list; it is dropped");
        return;
    }
    for (const nlohmann::json& entry : journal) {
        if (!Replay(prefs, entry))
            LogWarning("skipped an unreadable entry of the journal of unsaved writes: %s",
                       entry.dump().c_str());
    }
    // One save covers the whole batch, and an empty journal asks for none.
    if (!journal.empty()) soulspire_store_save();
}

}  // namespace

// The replay runs before the observer is set, so the observer does not record the replayed writes
// a second time.
void AttachStore(Preferences& prefs) {
    ReplayUnsaved(prefs);
    prefs.SetWriteObserver(
        [](const Change& change) { soulspire_store_record(ToJson(change).dump().c_str()); });
}

}  // namespace platform
