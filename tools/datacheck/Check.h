#pragma once

// A small framework for checking the data files: the files are loaded once into a DataSet, each
// group of checks reads them through TableView and reports what is wrong as Problems that name the
// file, row and cell. Rows and cells are counted from 0, as the game counts them (row 0 is the
// header).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/TableText.h"

namespace datacheck {

// The twenty files the game reads from textfile/.
extern const std::vector<std::string> kDataFileNames;

struct Problem {
    std::string file;
    int row = -1;   // -1: the whole file
    int cell = -1;  // -1: the whole row
    std::string message;
};

class Problems {
public:
    void add(std::string file, int row, int cell, std::string message);
    const std::vector<Problem>& all() const { return problems_; }
    bool empty() const { return problems_.empty(); }
    std::size_t size() const { return problems_.size(); }
    // "CatStatus.txt row 5 cell 2: message"
    static std::string describe(const Problem& problem);

private:
    std::vector<Problem> problems_;
};

struct DataFile {
    std::string text;              // the bytes as read
    game::TableText::Rows rows;    // as the game parses them
};

class DataSet {
public:
    // Reads every file of kDataFileNames present in dir; a missing one is left out (the format
    // check reports it).
    static DataSet fromDirectory(const std::filesystem::path& dir);

    // Adds or replaces a file from its text (tests build data sets this way).
    void set(const std::string& name, std::string text);
    void remove(const std::string& name) { files_.erase(name); }
    const DataFile* find(std::string_view name) const;

private:
    std::map<std::string, DataFile, std::less<>> files_;
};

// One file's parsed rows, read with reports: every accessor that fails adds a problem at the
// cell it was asked for and answers nothing, so a check can go on with the next row.
class TableView {
public:
    TableView(const DataSet& data, std::string_view name, Problems& problems);

    bool present() const { return file_ != nullptr; }
    const std::string& name() const { return name_; }
    std::size_t rowCount() const { return file_ ? file_->rows.size() : 0; }
    const game::TableText::Row* row(std::size_t r) const;
    const std::string* cell(std::size_t r, std::size_t c) const;
    // A whole decimal number that fits 64 bits ("-1", "39"); anything else is reported.
    std::optional<long long> integer(std::size_t r, std::size_t c) const;
    // A finite decimal real ("0.8", "4168.0").
    std::optional<double> real(std::size_t r, std::size_t c) const;
    // A text that is neither empty nor only a filler.
    const std::string* text(std::size_t r, std::size_t c) const;

    // Checks row 0 against the titles; false (and reported) when it differs.
    bool expectHeader(const std::vector<std::string>& titles) const;
    // Checks the number of rows after the header; false (and reported) when it differs.
    bool expectDataRows(std::size_t count) const;
    // The cell must be exactly this text.
    void expectCell(std::size_t r, std::size_t c, std::string_view expected) const;

    void problem(int r, int c, std::string message) const;

private:
    std::string name_;
    const DataFile* file_ = nullptr;
    Problems* problems_;
};

bool isFiller(std::string_view cell);
// Splits at a separator, keeping empty pieces.
std::vector<std::string> split(std::string_view text, char separator);
std::optional<long long> parseInteger(std::string_view text);

// Picture names that the data files use, directly in a cell or as the name the game builds from a
// number of the file, for the clip-library check.
class PictureManifest {
public:
    void add(std::string name, std::string source);
    const std::map<std::string, std::string>& entries() const { return entries_; }
    // One "name<TAB>where" line per picture, sorted by name, after a "#" comment line.
    bool write(const std::filesystem::path& path) const;

private:
    std::map<std::string, std::string> entries_;  // name -> where it first came from
};

// Every file present, UTF-8, LF line ends, no blank line, no empty cell, every row as wide as its
// header.
void checkCommonFormat(const DataSet& data, Problems& problems);
// The fourteen table files: sizes, fixed contents, ranges, orders and the links between them.
void checkTableFiles(const DataSet& data, Problems& problems);
class BodyFit;
// The six story and text files (CharacterData, CharacterTalkData, ScenarioData, ScenarioList,
// SubScenarioData, SubScenarioList); defined in StoryChecks.cpp. The lines are measured with `fit`,
// or with a measure of their own.
void checkStoryFiles(const DataSet& data, Problems& problems);
void checkStoryFiles(const DataSet& data, Problems& problems, BodyFit& fit);

void collectTablePictures(const DataSet& data, PictureManifest& pictures);
// Pictures of the story files; a weak empty default exists until StoryChecks.cpp defines it.
void collectStoryPictures(const DataSet& data, PictureManifest& pictures);

// All of the above in order.
Problems checkAll(const DataSet& data);

}  // namespace datacheck
