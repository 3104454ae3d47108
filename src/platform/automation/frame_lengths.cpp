/*
 * Turns a command's "frame_lengths" value into frame times and hands them out one by one. Read
 * checks the JSON and fills either the list or the range; Next uses the list first, then the
 * range, then the steady default. A range keeps a pointer to the caller's generator, which must
 * therefore outlive the calls to Next.
 */
#include "platform/automation/frame_lengths.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using nlohmann::json;

bool ReadLength(const json& value, const char* where, float& length, std::string& error) {
    if (!value.is_number()) {
        error = std::string("\"frame_lengths\": ") + where + " must be a number of seconds";
        return false;
    }
    // The lower limit is compared as a float because 0.001 as a double lies slightly below 0.001f:
    // without the cast, the smallest allowed length would be refused.
    const double seconds = value.get<double>();
    // Within range first: only then does the float conversion hold the value.
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > FrameLengths::LONGEST ||
        static_cast<float>(seconds) < FrameLengths::SHORTEST) {
        error = std::string("\"frame_lengths\": ") + where + " must be from 0.001 s to 0.25 s";
        return false;
    }
    length = static_cast<float>(seconds);
    return true;
}

}  // namespace

bool FrameLengths::Read(const json& command, Random& draws, std::string& error) {
    auto it = command.find("frame_lengths");
    if (it == command.end()) return true;
    const json& given = *it;
    if (given.is_array()) {
        if (given.empty()) {
            error = "\"frame_lengths\": the list is empty";
            return false;
        }
        for (std::size_t i = 0; i < given.size(); ++i) {
            float length = 0.0f;
            const std::string where = "entry " + std::to_string(i);
            if (!ReadLength(given[i], where.c_str(), length, error)) return false;
            cycle_.push_back(length);
        }
        return true;
    }
    if (!given.is_object() || !given.contains("min") || !given.contains("max")) {
        error = "\"frame_lengths\" must be a list of seconds or {\"min\": s, \"max\": s}";
        return false;
    }
    if (!ReadLength(given["min"], "\"min\"", min_, error)) return false;
    if (!ReadLength(given["max"], "\"max\"", max_, error)) return false;
    if (max_ < min_) {
        error = "\"frame_lengths\": \"max\" is below \"min\"";
        return false;
    }
    if (auto seed = given.find("seed"); seed != given.end()) {
        if (!seed->is_number_unsigned()) {
            error = "\"frame_lengths\": \"seed\" must be a whole number of 0 or more";
            return false;
        }
        // Reached only once the range has passed its checks, so a refused range leaves the
        // generator's sequence as it was.
        draws.Seed(seed->get<std::uint64_t>());
    }
    draws_ = &draws;
    return true;
}

float FrameLengths::Next() {
    if (!cycle_.empty()) {
        const float length = cycle_[next_];
        // Wraps at the end of the list: three entries are read at 0, 1, 2, 0.
        next_ = (next_ + 1) % cycle_.size();
        return length;
    }
    if (draws_ != nullptr) return draws_->Range(min_, max_);
    return STEADY;
}

float FrameLengths::Shortest() const {
    if (!cycle_.empty()) return *std::min_element(cycle_.begin(), cycle_.end());
    // With no lengths given, min_ still holds STEADY, so this answers for steady frames too.
    return min_;
}

}  // namespace platform
