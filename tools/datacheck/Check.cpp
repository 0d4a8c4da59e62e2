/*
 * Loads the tab-separated data tables into memory and gathers everything wrong with them in one
 * list instead of stopping at the first fault. A DataSet keeps each file twice: the raw text,
 * which the format check reads byte by byte, and the parsed rows, which a TableView reads by row
 * and cell number. The views and the format check write to the Problems object their caller passes
 * in, so one run yields a single report. checkAll runs the format check first, then the table and
 * story checks on the same data.
 */
#include "tools/datacheck/Check.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace datacheck {

// Drives both loading and the format check: a name added here is read from the folder and reported
// as missing when it isn't there. The order is also the order of the format problems in the
// report.
const std::vector<std::string> kDataFileNames = {
    "AttackBonus.txt", "BookSortList.txt", "CatStatus.txt", "CharacterData.txt", "CharacterTalkData.txt",
    "CookingData.txt", "EnemyData.txt", "EnemyStatus.txt", "FacilityCategory.txt", "FacilityList.txt",
    "GuestMovePatternData.txt", "GuestMovePatternDataSubFloor.txt", "GuestMovePatternDataVipFloor.txt",
    "IngredientsData.txt", "MapData.txt", "RankingData.txt", "ScenarioData.txt", "ScenarioList.txt",
    "SubScenarioData.txt", "SubScenarioList.txt"};

void Problems::add(std::string file, int row, int cell, std::string message) {
    problems_.push_back({std::move(file), row, cell, std::move(message)});
}

// A negative row or cell means the problem belongs to the whole file or the whole row, and is left
// out: row 3 with cell -1 in MapData.txt gives "MapData.txt row 3: ...". Numbers count from 0, so
// row 0 is the header.
std::string Problems::describe(const Problem& p) {
    std::string out = p.file;
    if (p.row >= 0) out += " row " + std::to_string(p.row);
    if (p.cell >= 0) out += " cell " + std::to_string(p.cell);
    return out + ": " + p.message;
}

DataSet DataSet::fromDirectory(const std::filesystem::path& dir) {
    DataSet data;
    for (const std::string& name : kDataFileNames) {
        // Binary mode keeps CR bytes on every platform, so that checkFormat can report them.
        std::ifstream in(dir / name, std::ios::binary);
        // A file that can't be opened is simply left out of the set; checkCommonFormat reports the
        // gap later.
        if (!in) continue;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        data.set(name, bytes.str());
    }
    return data;
}

void DataSet::set(const std::string& name, std::string text) {
    DataFile file;
    // Parse before the move below, which leaves the parameter without its contents.
    file.rows = game::TableText::parse(text);
    file.text = std::move(text);
    files_[name] = std::move(file);
}

const DataFile* DataSet::find(std::string_view name) const {
    const auto it = files_.find(name);
    return it == files_.end() ? nullptr : &it->second;
}

// The view keeps pointers to the file and the problem list, so both the DataSet and the Problems
// must outlive it.
TableView::TableView(const DataSet& data, std::string_view name, Problems& problems)
    : name_(name), file_(data.find(name)), problems_(&problems) {}

void TableView::problem(int r, int c, std::string message) const { problems_->add(name_, r, c, std::move(message)); }

const game::TableText::Row* TableView::row(std::size_t r) const {
    // An absent file gives null without a problem, otherwise every lookup in it would repeat what
    // checkCommonFormat reports once.
    if (!file_) return nullptr;
    if (r >= file_->rows.size()) {
        problem(static_cast<int>(r), -1, "missing row (the table has " + std::to_string(file_->rows.size()) + ")");
        return nullptr;
    }
    return &file_->rows[r];
}

const std::string* TableView::cell(std::size_t r, std::size_t c) const {
    const auto* cells = row(r);
    if (!cells) return nullptr;
    if (c >= cells->size()) {
        problem(static_cast<int>(r), static_cast<int>(c), "missing cell (the row has " + std::to_string(cells->size()) + ")");
        return nullptr;
    }
    return &(*cells)[c];
}

std::optional<long long> parseInteger(std::string_view s) {
    long long value = 0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // The whole string has to be consumed: "12x", " 12", "+12" and values beyond long long all
    // give nullopt.
    if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<long long> TableView::integer(std::size_t r, std::size_t c) const {
    const std::string* s = cell(r, c);
    if (!s) return std::nullopt;
    const auto value = parseInteger(*s);
    if (!value) problem(static_cast<int>(r), static_cast<int>(c), "\"" + *s + "\" is not a whole number");
    return value;
}

std::optional<double> TableView::real(std::size_t r, std::size_t c) const {
    const std::string* s = cell(r, c);
    if (!s) return std::nullopt;
    double value = 0;
    const char* end = s->data() + s->size();
    const auto [ptr, ec] = std::from_chars(s->data(), end, value);
    // from_chars also accepts "inf" and "nan", hence the isfinite test.
    if (s->empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        problem(static_cast<int>(r), static_cast<int>(c), "\"" + *s + "\" is not a number");
        return std::nullopt;
    }
    return value;
}

const std::string* TableView::text(std::size_t r, std::size_t c) const {
    const std::string* s = cell(r, c);
    if (!s) return nullptr;
    if (s->empty() || isFiller(*s)) {
        problem(static_cast<int>(r), static_cast<int>(c), "a text is needed here, not \"" + *s + "\"");
        return nullptr;
    }
    return s;
}

bool TableView::expectHeader(const std::vector<std::string>& titles) const {
    const auto* header = row(0);
    if (!header) return false;
    bool ok = header->size() == titles.size();
    // Compares only the columns both sides have; a difference in length is reported once after the
    // loop, not once per absent title.
    for (std::size_t c = 0; c < titles.size(); ++c) {
        if (c >= header->size()) break;
        if ((*header)[c] != titles[c]) {
            problem(0, static_cast<int>(c), "header \"" + (*header)[c] + "\", expected \"" + titles[c] + "\"");
            ok = false;
        }
    }
    if (header->size() != titles.size())
        problem(0, -1, "header has " + std::to_string(header->size()) + " titles, expected " + std::to_string(titles.size()));
    return ok;
}

bool TableView::expectDataRows(std::size_t count) const {
    if (!file_) return false;
    // The header takes one row, so 20 data rows mean 21 rows in the file.
    if (file_->rows.size() == count + 1) return true;
    // An empty table counts as 0 data rows; subtracting 1 from its unsigned size would wrap
    // around.
    problem(-1, -1, std::to_string(file_->rows.empty() ? 0 : file_->rows.size() - 1) + " data rows, expected " +
                        std::to_string(count));
    return false;
}

void TableView::expectCell(std::size_t r, std::size_t c, std::string_view expected) const {
    const std::string* s = cell(r, c);
    if (s && *s != expected)
        problem(static_cast<int>(r), static_cast<int>(c), "\"" + *s + "\", expected \"" + std::string(expected) + "\"");
}

bool isFiller(std::string_view cell) { return cell == "|" || cell == "│" || cell == "-"; }

// Keeps empty pieces, so the result is never empty: "a,,b" gives three pieces, "" gives one empty
// piece, and a trailing separator adds an empty piece at the end.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(separator, pos);
        pieces.emplace_back(text.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos));
        if (hit == std::string_view::npos) return pieces;
        pos = hit + 1;
    }
}

void PictureManifest::add(std::string name, std::string source) { entries_.emplace(std::move(name), std::move(source)); }

bool PictureManifest::write(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // clipcheck --pictures reads this format back: it skips lines starting with "#" and takes the
    // name up to the first tab.
    out << "# picture\twhere the data files use it\n";
    for (const auto& [name, source] : entries_) out << name << '\t' << source << '\n';
    return static_cast<bool>(out);
}

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t utf8Sequence(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    std::size_t len = 0;
    unsigned min = 0;
    unsigned cp = 0;
    if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; min = 0x80; }
    else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; min = 0x800; }
    else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; min = 0x10000; }
    else return 0;
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past U+10FFFF. The bytes E2 94 82 give 0x2,
    // then 0x94, then 0x2502, which is at least 0x800 and passes; C0 80 gives 0, below 0x80, and
    // fails.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

void checkFormat(const std::string& name, const DataFile& file, Problems& problems) {
    const std::string& text = file.text;
    if (text.empty()) {
        problems.add(name, -1, -1, "the file is empty");
        return;
    }
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) problems.add(name, -1, -1, "starts with a byte-order mark");
    if (text.find('\r') != std::string::npos) problems.add(name, -1, -1, "has CR line ends; write LF only");
    if (text.back() != '\n') problems.add(name, -1, -1, "the last line has no line end");
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = utf8Sequence(text, i);
        if (len == 0) {
            problems.add(name, -1, -1, "not UTF-8 at byte " + std::to_string(i));
            // Row checks are skipped once the bytes are not valid UTF-8.
            return;
        }
        i += len;
    }

    std::vector<std::string> lines = split(text, '\n');
    // The final line end leaves one empty piece that is not a line; without this, every
    // well-formed file would end in a blank line problem.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::size_t width = 0;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        std::string line = lines[r];
        // CR was already reported for the whole file, so drop it here to keep it out of the cell
        // checks.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const int row = static_cast<int>(r);
        if (line.find_first_not_of(' ') == std::string::npos) {
            // With 10 lines and a blank one at row 3, 10 - 3 - 1 = 6 lines are lost.
            problems.add(name, row, -1,
                         "blank line: the game stops reading here and never sees the " +
                             std::to_string(lines.size() - r - 1) + " lines after it");
            return;
        }
        // front() and back() are valid here because blank lines have already returned.
        if (line.front() == ' ' || line.back() == ' ') problems.add(name, row, -1, "spaces at the start or end of the line");
        const std::vector<std::string> cells = split(line, '\t');
        // The header sets the width that later rows must match.
        if (r == 0) width = cells.size();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].empty()) {
                problems.add(name, row, static_cast<int>(c),
                             "empty cell: the row ends here for the game; put the file's filler in it");
                break;
            }
        }
        if (r > 0 && cells.size() != width)
            problems.add(name, row, -1,
                         std::to_string(cells.size()) + " cells, the header has " + std::to_string(width));
    }
}

}  // namespace

void checkCommonFormat(const DataSet& data, Problems& problems) {
    // Goes by the list of names, not by what the set holds, so absent files are noticed.
    for (const std::string& name : kDataFileNames) {
        const DataFile* file = data.find(name);
        if (!file) {
            problems.add(name, -1, -1, "missing");
            continue;
        }
        checkFormat(name, *file, problems);
    }
}

// The story checks' picture names come with StoryChecks.cpp; until then there are none.
[[gnu::weak]] void collectStoryPictures(const DataSet&, PictureManifest&) {}

Problems checkAll(const DataSet& data) {
    Problems problems;
    checkCommonFormat(data, problems);
    checkTableFiles(data, problems);
    checkStoryFiles(data, problems);
    return problems;
}

}  // namespace datacheck
