/*
 * Parses grid maps and scenario lists from text into plain structs, and turns a loaded map into a
 * walkability graph. Both loaders pull lines through one LineReader, whose running count gives
 * error messages their position. The header and row helpers word their own errors, while
 * ParseScenario only reports success and leaves the message to its caller. Reading stops at the
 * first problem, so the output may then hold just part of the file; MakeGridGraph needs a map with
 * all its rows filled in.
 */
#include "maps/grid_benchmark_files.h"

#include <charconv>
#include <fstream>
#include <string_view>

namespace platform {

namespace {

// Reads a file line by line and words each message with the file name and line number.
class LineReader {
public:
    explicit LineReader(const std::filesystem::path& file_) : file(file_), in(file_) {}

    bool IsOpen() const { return in.is_open(); }
    // The count moves only when a line was really read, so at the end of the file it stays on the
    // last line. Dropping a trailing '\r' lets files with Windows line ends pass the exact
    // comparisons and the row width check.
    bool Next(std::string& line) {
        if (!std::getline(in, line)) return false;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    int Line() const { return lineNumber; }
    // Returns false so that a caller can set the message and leave in one statement. Before the
    // first line is read the count is 0 and the number is left out.
    bool Fail(std::string& error, const std::string& problem) const {
        // Appended piece by piece: GCC 12 at -O3 warns wrongly about prepending to a string.
        error = file.string();
        if (lineNumber > 0) error.append(":").append(std::to_string(lineNumber));
        error.append(": ").append(problem);
        return false;
    }

private:
    std::filesystem::path file;
    std::ifstream in;
    int lineNumber = 0;
};

// The whole text must be the number: "12x" stops before the end and fails, as do an empty field, a
// leading space and a value too large for T.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

// Reads a header line "<key> <positive int>".
bool ReadSize(LineReader& reader, std::string_view key, int& value, std::string& error) {
    std::string line;
    if (!reader.Next(line)) return reader.Fail(error, "missing '" + std::string(key) + " N' line");
    const std::string_view text(line);
    // The length test comes before text[key.size()], so a bare "height" is refused without reading
    // past its end.
    if (!text.starts_with(key) || text.size() <= key.size() || text[key.size()] != ' ' ||
        !ParseNumber(text.substr(key.size() + 1), value) || value <= 0) {
        return reader.Fail(error,
                           "expected '" + std::string(key) + " N' with N > 0, got '" + line + "'");
    }
    return true;
}

bool ReadMapRow(LineReader& reader, GridMapFile& map, std::string& error) {
    std::string line;
    if (!reader.Next(line)) {
        return reader.Fail(error, "the map ends after " + std::to_string(reader.Line() - 4) +
                                      " of its " + std::to_string(map.height) + " rows");
    }
    // Equal row lengths keep the row-major index y * width + x valid, since cells are simply
    // appended.
    if (static_cast<int>(line.size()) != map.width) {
        return reader.Fail(error, "row has " + std::to_string(line.size()) + " cells, expected " +
                                      std::to_string(map.width));
    }
    for (std::size_t x = 0; x < line.size(); ++x) {
        const char c = line[x];
        if (c == '.' || c == 'G' || c == 'S') {
            map.passable.push_back(1);
        } else if (c == '@' || c == 'O' || c == 'T' || c == 'W') {
            map.passable.push_back(0);
        } else {
            return reader.Fail(error, "unknown cell '" + std::string(1, c) + "' in column " +
                                          std::to_string(x + 1));
        }
    }
    return true;
}

// The views point into the caller's line and last only as long as it does. Empty fields are kept,
// so "a\t\tb" gives three, and an empty line gives one.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
        if (tab == std::string_view::npos) return fields;
        from = tab + 1;
    }
}

// The bucket must be a number and the map name must not be empty, but neither is stored. On
// failure the scenario may be partly filled.
bool ParseScenario(std::string_view line, GridScenario& scenario) {
    const auto fields = SplitTabs(line);
    if (fields.size() != 9) return false;
    int bucket = 0;
    return ParseNumber(fields[0], bucket) && !fields[1].empty() &&
           ParseNumber(fields[2], scenario.mapWidth) &&
           ParseNumber(fields[3], scenario.mapHeight) && ParseNumber(fields[4], scenario.start.x) &&
           ParseNumber(fields[5], scenario.start.y) && ParseNumber(fields[6], scenario.goal.x) &&
           ParseNumber(fields[7], scenario.goal.y) &&
           ParseNumber(fields[8], scenario.optimalLength);
}

bool IsWithin(GridCell cell, const GridScenario& s) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < s.mapWidth && cell.y < s.mapHeight;
}

}  // namespace

bool LoadGridMapFile(const std::filesystem::path& file, GridMapFile& map, std::string& error) {
    LineReader reader(file);
    if (!reader.IsOpen()) return reader.Fail(error, "cannot open the file");
    map = {};
    std::string line;
    if (!reader.Next(line) || line != "type octile") {
        return reader.Fail(error, "expected 'type octile'");
    }
    if (!ReadSize(reader, "height", map.height, error) ||
        !ReadSize(reader, "width", map.width, error)) {
        return false;
    }
    if (!reader.Next(line) || line != "map") return reader.Fail(error, "expected 'map'");
    // Widened before multiplying, so the product is not computed in int, where large sizes could
    // overflow.
    map.passable.reserve(static_cast<std::size_t>(map.width) *
                         static_cast<std::size_t>(map.height));
    for (int y = 0; y < map.height; ++y) {
        if (!ReadMapRow(reader, map, error)) return false;
    }
    // Blank lines after the last row are accepted; anything else means the height and the rows
    // disagree.
    while (reader.Next(line)) {
        if (!line.empty()) return reader.Fail(error, "text after the last map row");
    }
    return true;
}

bool LoadGridScenarioFile(const std::filesystem::path& file, std::vector<GridScenario>& scenarios,
                          std::string& error) {
    LineReader reader(file);
    if (!reader.IsOpen()) return reader.Fail(error, "cannot open the file");
    scenarios.clear();
    std::string line;
    if (!reader.Next(line) || (line != "version 1" && line != "version 1.0")) {
        return reader.Fail(error, "expected 'version 1'");
    }
    while (reader.Next(line)) {
        if (line.empty()) continue;
        GridScenario scenario;
        scenario.line = reader.Line();
        if (!ParseScenario(line, scenario) || scenario.mapWidth <= 0 || scenario.mapHeight <= 0 ||
            scenario.optimalLength < 0.0) {
            return reader.Fail(error,
                               "expected nine tab-separated fields: bucket, map, width, "
                               "height, start x, start y, goal x, goal y, optimal length");
        }
        if (!IsWithin(scenario.start, scenario) || !IsWithin(scenario.goal, scenario)) {
            return reader.Fail(error, "start or goal lies outside the map's width and height");
        }
        scenarios.push_back(scenario);
    }
    return true;
}

GridGraph MakeGridGraph(const GridMapFile& map) {
    GridGraph graph(map.width, map.height, 1.0f, {0.0f, 0.0f});
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) graph.SetWalkable({x, y}, map.IsPassable(x, y));
    }
    return graph;
}

}  // namespace platform
