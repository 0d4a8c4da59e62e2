// datacheck: checks the game's data files and lists the pictures they use.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "tools/datacheck/Check.h"

// Exit status is 0 when the check finds nothing, 1 when it lists problems, and 2 when the folder
// or the manifest file cannot be used; a command-line error ends with CLI11's own code.
int main(int argc, char** argv) {
    CLI::App app{"Checks the data files of textfile/: format, sizes, fixed contents, ranges and links."};
    std::string dir;
    std::string manifest;
    app.add_option("dir", dir, "the folder holding the twenty data files")->required();
    app.add_option("--manifest", manifest, "write the picture names the files use to this file");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help through this exception too: exit() prints the help and gives 0, or
        // prints the error and gives a nonzero code.
        return app.exit(e);
    }
    if (!std::filesystem::is_directory(dir)) {
        std::cerr << "datacheck: " << dir << " is not a folder\n";
        return 2;
    }

    const datacheck::DataSet data = datacheck::DataSet::fromDirectory(dir);
    const datacheck::Problems problems = datacheck::checkAll(data);
    for (const auto& problem : problems.all()) std::cout << datacheck::Problems::describe(problem) << '\n';

    // Problems found above do not stop the manifest from being written. Both collectors fill the
    // same object, so the single write comes after them.
    if (!manifest.empty()) {
        datacheck::PictureManifest pictures;
        datacheck::collectTablePictures(data, pictures);
        datacheck::collectStoryPictures(data, pictures);
        if (!pictures.write(manifest)) {
            std::cerr << "datacheck: cannot write " << manifest << '\n';
            return 2;
        }
    }
    std::cout << (problems.empty() ? "no problems" : std::to_string(problems.size()) + " problems") << '\n';
    return problems.empty() ? 0 : 1;
}
