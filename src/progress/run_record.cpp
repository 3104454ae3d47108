/*
 * Turns a recorded run into lines of text and back. On writing, Add puts out a line for each
 * change of input and packs the frame lengths into symbols and counts, AddCheckpoint places state
 * hashes between frames, and Take hands over the text so far. On reading, RecordReader checks the
 * header lines in a fixed order, then lets each body line change a running state from which the
 * frames are copied. Both sides share the verbs and the SYMBOLS table, so the format must be
 * changed in both at once.
 */
#include "progress/run_record.h"

#include <array>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "platform/json/json_text.h"

namespace {

constexpr const char* MAGIC = "soulspire-run";
// The characters that stand for frame lengths, in the order they are given out.
constexpr std::string_view SYMBOLS =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::size_t SYMBOL_LINE = 120;  // frames on one "s" line at most
constexpr long long SHORTEST_RUN = 6;     // equal frames that take a "w" line instead of symbols

// Decimal forms that read back to the same bits: 9 digits for a float, 17 for a double.
std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string DoubleText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Leading zeros are kept, because the reader insists on 16 digits: 255 becomes 00000000000000ff.
std::string HexText(std::uint64_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

std::string PointText(char verb, const platform::Vec2& at) {
    return std::string(1, verb) + " " + FloatText(at.x) + " " + FloatText(at.y) + "\n";
}

}  // namespace

// The lines stand in the order in which ReadHeader asks for them. The version is read back as a
// single word, so it must not contain a space.
std::string RunRecordWriter::Header(const RunStart& start) {
    std::string upgrades;
    // One character per upgrade in array order: bought, not bought, bought gives "101".
    for (bool bought : start.upgrades) upgrades += bought ? '1' : '0';
    return std::string(MAGIC) + " " + std::to_string(RunRecord::FORMAT) + "\n" + "game " +
           start.version + "\n" + "level " + std::to_string(start.level) + "\n" + "scene " +
           std::to_string(start.scene) + "\n" + "seed " + HexText(start.seed) + "\n" + "clock " +
           DoubleText(start.time) + " " + DoubleText(start.fixedTime) + " " +
           FloatText(start.timeScale) + "\n" + "state " + std::to_string(start.gameState) + "\n" +
           "veteran " + (start.veteran ? "1" : "0") + "\n" + "upgrades " + upgrades + "\n";
}

// symbols_ holds frames that are not in the text yet, so it must be emptied before any line that
// has to come after them.
void RunRecordWriter::CloseSymbols() {
    // Appended piece by piece: the text grows in place, with no line built apart.
    if (!symbols_.empty()) {
        pending_ += "s ";
        pending_ += symbols_;
        pending_ += '\n';
    }
    symbols_.clear();
}

// A long run of equal frames is one "w" line; a short one stays among the symbols.
void RunRecordWriter::CloseRun() {
    if (run_ >= SHORTEST_RUN) {
        // The open symbols are older than the run and must come first; the "w" line then repeats
        // the length of the last of them.
        CloseSymbols();
        pending_ += "w ";
        pending_ += std::to_string(run_);
        pending_ += '\n';
    } else if (run_ > 0) {
        // run_ counts only the repeats, as Add has already written the first frame of a length.
        // SymbolFor is evaluated before append runs, so if it closes the open line to write an "l"
        // line, the repeats land in the emptied buffer.
        symbols_.append(static_cast<std::size_t>(run_), SymbolFor(*length_));
        if (symbols_.size() >= SYMBOL_LINE) CloseSymbols();
    }
    run_ = 0;
}

// The run goes first, since a short one still adds symbols to the line that the second call
// closes.
void RunRecordWriter::Close() {
    CloseRun();
    CloseSymbols();
}

// The length's symbol, given out (or, once all are taken, taken back in turn) with an "l" line.
char RunRecordWriter::SymbolFor(float seconds) {
    // Lengths are compared exactly, so two that differ in the last bit get separate symbols and
    // read back unchanged.
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        if (lengths_[i] == seconds) return SYMBOLS[i];
    }
    // Symbols already collected must be in the text before an "l" line changes what one of them
    // stands for.
    CloseSymbols();
    // There are 62 symbols. The 63rd length takes '0' back, the 64th takes '1', and so on round
    // the table.
    const std::size_t given =
        lengths_.size() < SYMBOLS.size() ? lengths_.size() : reused_++ % SYMBOLS.size();
    if (given == lengths_.size()) {
        lengths_.push_back(seconds);
    } else {
        lengths_[given] = seconds;
    }
    pending_ += std::string("l ") + SYMBOLS[given] + " " + FloatText(seconds) + "\n";
    return SYMBOLS[given];
}

// Lines for input go out before the frame they belong to, because the reader applies them to the
// next frame it makes. Three frames of 0.5 s, then a fourth with a press at (10, 20), on an
// unchanged canvas, give "l 0 0.5", "s 000", "d 10 20", "s 0".
void RunRecordWriter::Add(const RecordedFrame& frame) {
    const platform::PointerSnapshot& p = frame.pointer;
    // pointer_ is the pointer as last written, so both tests compare with what the reader will
    // hold at this point.
    const bool pressChanged = p.down != pointer_.down;
    // Where the pointer is while nothing presses it routes nothing, so only drags are kept.
    const bool moved = p.down && !pressChanged &&
                       (p.canvas.x != pointer_.canvas.x || p.canvas.y != pointer_.canvas.y);
    const bool reshaped = frame.canvasWidth != canvasWidth_;
    // Frames still waiting as symbols or as a run come before this change, so they are written
    // first; otherwise the reader would give them the new input.
    if (frame.pause || frame.back || pressChanged || moved || reshaped) Close();
    if (reshaped) {
        pending_ += "c " + FloatText(frame.canvasWidth) + "\n";
        canvasWidth_ = frame.canvasWidth;
    }
    if (frame.pause) pending_ += "p\n";
    if (frame.back) pending_ += "b\n";
    if (pressChanged) {
        pending_ += PointText(p.down ? 'd' : 'u', p.canvas);
        pointer_ = p;
    } else if (moved) {
        pending_ += PointText('m', p.canvas);
        pointer_ = p;
    }
    // length_ outlives Close, so a frame after an input line can still be counted as a repeat of
    // the one before it.
    if (length_ && *length_ == frame.seconds) {
        ++run_;
        return;
    }
    // CloseRun writes the repeats with the old length_, so length_ may change only after it, at
    // the end.
    CloseRun();
    const char symbol = SymbolFor(frame.seconds);
    symbols_ += symbol;
    if (symbols_.size() >= SYMBOL_LINE) CloseSymbols();
    length_ = frame.seconds;
}

// The number is the count of frames written before this line. The reader compares it with its own
// count, so the waiting frames must be closed first.
void RunRecordWriter::AddCheckpoint(long long frame, std::uint64_t hash) {
    Close();
    // The longest line takes 2 + 20 + 1 + 16 + 1 characters and a terminator, 41 bytes, so any
    // frame number fits.
    char line[48];
    std::snprintf(line, sizeof line, "h %lld %016" PRIx64 "\n", frame, hash);
    pending_ += line;
}

// The reference holds this text only until the next Take, which swaps the buffers again. Symbols,
// last length and pointer carry on, so each text can be read only when joined after the ones
// before it.
const std::string& RunRecordWriter::Take() {
    Close();
    // The two buffers take turns, so both keep their room from one second's text to the next.
    taken_.swap(pending_);
    pending_.clear();
    return taken_;
}

// Prepares the writer to add to a stored record, so that its next text can follow the record's
// last line.
void RunRecordWriter::ContinueAfter(const RunRecord& record) {
    // The symbols are given out afresh; the stored text's are redefined as they come back.
    pending_.clear();
    symbols_.clear();
    lengths_.clear();
    reused_ = 0;
    run_ = 0;
    length_.reset();
    pointer_ = {};
    canvasWidth_ = RecordedFrame{}.canvasWidth;
    // The last frame gives the state the reader will have reached. Ten more frames like it then
    // become a plain "w 10", with no "l" line before it. Without frames, the defaults set above
    // stay.
    if (!record.frames.empty()) {
        length_ = record.frames.back().seconds;
        pointer_ = record.frames.back().pointer;
        canvasWidth_ = record.frames.back().canvasWidth;
    }
}

std::string WriteRunRecord(const RunRecord& record) {
    // An ended record must hold at least one checkpoint, since the last one is set aside for the
    // end line. Records from ReadRunRecord do, as the reader marks the end together with adding
    // one.
    RunRecordWriter writer;
    std::string text = RunRecordWriter::Header(record.start);
    // An ended record's last hash is its end line, written after everything else.
    const std::size_t checks = record.checkpoints.size() - (record.ended ? 1 : 0);
    std::size_t nextCheck = 0;
    // Goes one step past the last frame so that a checkpoint after all frames is written too: with
    // 3 frames, i reaches 3, where no frame is added.
    for (std::size_t i = 0; i <= record.frames.size(); ++i) {
        // Several checkpoints may share one frame count. They must be in rising order, as
        // nextCheck moves on only when its own entry matches.
        while (nextCheck < checks &&
               record.checkpoints[nextCheck].first == static_cast<long long>(i)) {
            writer.AddCheckpoint(record.checkpoints[nextCheck].first,
                                 record.checkpoints[nextCheck].second);
            ++nextCheck;
        }
        if (i < record.frames.size()) writer.Add(record.frames[i]);
    }
    text += writer.Take();
    if (record.ended) {
        text += "end " + std::to_string(record.checkpoints.back().first) + " " +
                HexText(record.checkpoints.back().second) + "\n";
    }
    return text;
}

namespace {

// Reads one record line by line; every problem names its line.
class RecordReader {
public:
    // The error string doubles as the sign of failure, so it must be empty at the start;
    // ReadRunRecord clears it.
    RecordReader(const std::string& text, std::string& error) : in_(text), error_(error) {}

    std::optional<RunRecord> Read() {
        if (!ReadHeader()) return std::nullopt;
        while (NextLine()) {
            if (!ReadBody()) return std::nullopt;
        }
        if (!in_.eof() || !error_.empty()) return std::nullopt;
        // Tested after the whole body, so a cut line that is also unreadable is reported by its
        // own problem instead.
        if (cutShort_) return Fail("the last line is cut short (the record is truncated)");
        return record_;
    }

private:
    bool NextLine() {
        // On failure cutShort_ is left alone and keeps its answer for the last line that was read:
        // false for text ending in a line break, true for text that stops without one.
        if (!std::getline(in_, line_)) return false;
        ++lineNumber_;
        // A stored record always ends its lines; a line without its end was cut off.
        cutShort_ = in_.eof();
        words_.clear();
        std::istringstream split(line_);
        for (std::string w; split >> w;) words_.push_back(w);
        return true;
    }

    // Returns nullopt so that Read can pass it straight on; Bad does the same for the methods that
    // return bool.
    std::nullopt_t Fail(const std::string& problem) {
        // Damaged lines are quoted in the message; their odd bytes are shown as '?'.
        error_ =
            "line " + std::to_string(lineNumber_) + ": " + platform::PrintableText(problem, 240);
        return std::nullopt;
    }
    bool Bad(const std::string& problem) {
        Fail(problem);
        return false;
    }

    // After true, words_[1] to words_[values] exist, which is why callers index them without a
    // test.
    bool Expect(const char* key, std::size_t values) {
        if (!NextLine()) return Bad(std::string("the record ends before its \"") + key + "\" line");
        if (words_.empty() || words_[0] != key || words_.size() != values + 1) {
            return Bad(std::string("expected \"") + key + "\" with " + std::to_string(values) +
                       " value(s), found \"" + line_ + "\"");
        }
        return true;
    }

    template <class T>
    bool Number(const std::string& word, T& out, const char* what) {
        char* end = nullptr;
        // The conversion functions set errno on failure but do not reset it on success.
        errno = 0;
        const char* text = word.c_str();
        if constexpr (std::is_same_v<T, float>) {
            out = std::strtof(text, &end);
        } else if constexpr (std::is_same_v<T, double>) {
            out = std::strtod(text, &end);
        } else {
            const long long v = std::strtoll(text, &end, 10);
            out = static_cast<T>(v);
            // Catches a whole number too large for a narrower type: 3000000000 does not survive
            // the trip through a 32-bit int and back.
            if (static_cast<long long>(out) != v) errno = ERANGE;
        }
        bool finite = true;
        if constexpr (std::is_floating_point_v<T>) finite = std::isfinite(out);
        // The game never writes "nan" or "inf"; read back, they would spread through the battle.
        if (end == text || *end != '\0' || errno != 0 || !finite) {
            return Bad(std::string("\"") + word + "\" is not a valid " + what);
        }
        return true;
    }

    bool ReadHeader() {
        RunStart& s = record_.start;
        if (!NextLine() || words_.size() != 2 || words_[0] != MAGIC) {
            return Bad("not a Soulspire run record (it must start with \"soulspire-run\")");
        }
        int format = 0;
        if (!Number(words_[1], format, "format number")) return false;
        // Checked before the other header lines, so a record in another format is named as such
        // and not reported as a damaged line.
        if (format != RunRecord::FORMAT) {
            return Bad("record format " + words_[1] + " is not the format this game reads (" +
                       std::to_string(RunRecord::FORMAT) + ")");
        }
        if (!Expect("game", 1)) return false;
        s.version = words_[1];
        if (!Expect("level", 1) || !Number(words_[1], s.level, "level number")) return false;
        if (!Expect("scene", 1) || !Number(words_[1], s.scene, "scene number")) return false;
        if (!Expect("seed", 1)) return false;
        char* end = nullptr;
        s.seed = std::strtoull(words_[1].c_str(), &end, 16);
        // strtoull stops at the first character it cannot use, so the end test makes sure that all
        // 16 were read.
        if (words_[1].size() != 16 || *end != '\0')
            return Bad("the seed must be 16 hexadecimal digits");
        if (!Expect("clock", 3) || !Number(words_[1], s.time, "game time") ||
            !Number(words_[2], s.fixedTime, "physics time") ||
            !Number(words_[3], s.timeScale, "time scale")) {
            return false;
        }
        if (s.time < 0.0 || s.fixedTime < 0.0 || s.timeScale < 0.0f) {
            return Bad("the game time, physics time and time scale must not be negative");
        }
        if (!Expect("state", 1) || !Number(words_[1], s.gameState, "game state")) return false;
        if (!Expect("veteran", 1)) return false;
        if (words_[1] != "0" && words_[1] != "1") return Bad("\"veteran\" must be 0 or 1");
        s.veteran = words_[1] == "1";
        if (!Expect("upgrades", 1)) return false;
        if (words_[1].size() != s.upgrades.size() ||
            words_[1].find_first_not_of("01") != std::string::npos) {
            return Bad("the upgrades must be " + std::to_string(s.upgrades.size()) +
                       " characters 0 or 1");
        }
        for (std::size_t i = 0; i < s.upgrades.size(); ++i) s.upgrades[i] = words_[1][i] == '1';
        return true;
    }

    bool Point(platform::Vec2& at) {
        if (words_.size() != 3) return Bad("a pointer line needs x and y");
        return Number(words_[1], at.x, "coordinate") && Number(words_[2], at.y, "coordinate");
    }

    // A damaged count must not fill the memory, nor a replay run for days.
    bool Room(long long frames) {
        const long long held = static_cast<long long>(record_.frames.size());
        // Subtracting on this side avoids the sum of held and frames, which could overflow for a
        // huge count in a damaged line.
        if (frames <= RunRecord::MAX_FRAMES - held) return true;
        return Bad("the record would hold more than " + std::to_string(RunRecord::MAX_FRAMES) +
                   " frames");
    }

    // Pointer and canvas width stay in next_ for later frames, while back and pause belong to one
    // frame. After "p" and "w 3", only the first of the three frames has pause set.
    void PushFrame(float seconds) {
        RecordedFrame frame = next_;
        frame.seconds = seconds;
        record_.frames.push_back(frame);
        next_.back = false;
        next_.pause = false;
    }

    bool ReadBody() {
        // Nothing may follow the end line, so its hash is always the last checkpoint.
        if (record_.ended) return Bad("the record goes on after its end line");
        if (words_.empty()) return Bad("an empty line");
        const std::string& verb = words_[0];
        const long long count = static_cast<long long>(record_.frames.size());
        if (verb == "f") {
            if (words_.size() != 2 || !Number(words_[1], length_, "frame length")) {
                // An empty error means the number of words was wrong; otherwise Number has already
                // described the problem, and its message is kept. The "w" and "c" lines do the
                // same.
                return error_.empty() ? Bad("\"f\" needs one frame length") : false;
            }
            if (!(length_ >= 0.0f && length_ <= 1.0f))
                return Bad("a frame length must be 0 to 1 s");
            if (!Room(1)) return false;
            haveLength_ = true;
            PushFrame(length_);
        } else if (verb == "l") {
            float seconds = 0.0f;
            if (words_.size() != 3 || words_[1].size() != 1 ||
                SYMBOLS.find(words_[1][0]) == std::string_view::npos) {
                return Bad("\"l\" needs a symbol (a letter or a digit) and a frame length");
            }
            if (!Number(words_[2], seconds, "frame length")) return false;
            if (!(seconds >= 0.0f && seconds <= 1.0f))
                return Bad("a frame length must be 0 to 1 s");
            // A symbol may be defined again. Frames already read keep their length, as they hold
            // the value and not the symbol.
            symbols_[SYMBOLS.find(words_[1][0])] = seconds;
        } else if (verb == "s") {
            if (words_.size() != 2) return Bad("\"s\" needs one run of symbols");
            // Each symbol is one frame, so the length of the word is the number of frames to make
            // room for.
            if (!Room(static_cast<long long>(words_[1].size()))) return false;
            for (char c : words_[1]) {
                const std::size_t i = SYMBOLS.find(c);
                if (i == std::string_view::npos || !symbols_[i]) {
                    return Bad(std::string("the symbol \"") + c + "\" stands for no frame length");
                }
                length_ = *symbols_[i];
                PushFrame(length_);
            }
            // A "w" line after this repeats the last symbol: "s 01" and then "w 6" add six frames
            // with the length of symbol 1.
            haveLength_ = true;
        } else if (verb == "w") {
            long long n = 0;
            if (words_.size() != 2 || !Number(words_[1], n, "frame count")) {
                return error_.empty() ? Bad("\"w\" needs one frame count") : false;
            }
            if (!haveLength_ || n < 1)
                return Bad("\"w\" without a frame length before it, or a bad count");
            if (!Room(n)) return false;
            for (long long i = 0; i < n; ++i) PushFrame(length_);
        } else if (verb == "d" || verb == "m" || verb == "u") {
            if (!Point(next_.pointer.canvas)) return false;
            // Both "d" and "m" leave the pointer down. These lines make no frame; they change what
            // the next one copies.
            next_.pointer.down = verb != "u";
        } else if (verb == "c") {
            if (words_.size() != 2 || !Number(words_[1], next_.canvasWidth, "canvas width")) {
                return error_.empty() ? Bad("\"c\" needs one canvas width") : false;
            }
            if (!(next_.canvasWidth >= 1440.0f && next_.canvasWidth <= 2560.0f)) {
                return Bad("a canvas width must be 1440 to 2560");
            }
        } else if (verb == "b" && words_.size() == 1) {
            next_.back = true;
        } else if (verb == "p" && words_.size() == 1) {
            next_.pause = true;
        } else if ((verb == "h" || verb == "end") && words_.size() == 3) {
            long long at = 0;
            if (!Number(words_[1], at, "frame number")) return false;
            char* end = nullptr;
            const std::uint64_t hash = std::strtoull(words_[2].c_str(), &end, 16);
            if (words_[2].size() != 16 || *end != '\0')
                return Bad("a state hash must be 16 hexadecimal digits");
            // A mismatch shows that frame lines were lost or doubled before this point.
            if (at != count) {
                return Bad("the hash is given for frame " + words_[1] + " but " +
                           std::to_string(count) + " frames come before it");
            }
            record_.checkpoints.emplace_back(at, hash);
            // The end line is kept as an ordinary checkpoint plus this flag, and WriteRunRecord
            // takes it off the list again.
            record_.ended = verb == "end";
        } else {
            return Bad("\"" + line_ + "\" is not a line of a run record");
        }
        return true;
    }

    std::istringstream in_;
    std::string& error_;
    std::string line_;
    std::vector<std::string> words_;
    int lineNumber_ = 0;
    bool cutShort_ = false;
    RunRecord record_;
    // The state that the next frame copies, changed by the input lines between frames.
    RecordedFrame next_;
    // The length of the latest frame, which a "w" line repeats; it means nothing until haveLength_
    // is true.
    float length_ = 0.0f;
    bool haveLength_ = false;
    std::array<std::optional<float>, SYMBOLS.size()> symbols_{};  // each symbol's "l" line
};

}  // namespace

std::optional<RunRecord> ReadRunRecord(const std::string& text, std::string& error) {
    error.clear();
    return RecordReader(text, error).Read();
}
