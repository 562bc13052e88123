// Every storyboard and nib the program's code names is registered by the program's own registration
// (the one `main` calls), so no screen can be written and then left out of the running app.

#include "app/shell/InterfaceFiles.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controllers/Storyboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SourceFile {
    std::filesystem::path path;
    std::vector<std::string> lines;
};

std::vector<SourceFile> sourcesUnder(const std::filesystem::path& folder)
{
    std::vector<SourceFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        SourceFile file{entry.path(), {}};
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            file.lines.push_back(line);
        files.push_back(std::move(file));
    }
    return files;
}

// Each storyboard or nib name that code under `folder` asks for, with the place that asks: the
// argument of `Storyboard::named` or `Nib::named` when it is a literal or a named constant (a class's
// `X::StoryboardName`, or a constant of the same file or its header), and the nib of each
// `instantiateFromNib<X>` (`X::NibName`). Arguments that are variables of a function are the
// registering helpers' own and are left to the places that call them.
std::map<std::string, std::string> namesAskedForUnder(const std::filesystem::path& folder)
{
    static const std::regex constant(R"re(\b(\w*(?:[Ss]toryboard|Nib|nib)\w*)\s*(?:=|\{)\s*"([^"]+)")re");
    static const std::regex classDeclaration(R"re(\bclass\s+(\w+)\b[^;]*$)re");
    static const std::regex lookup(R"re((?:Storyboard|Nib)::named\(([^;]*?)\)\s*(?:->|;|$))re");
    static const std::regex literal(R"re("([^"]+)")re");
    static const std::regex reference(R"re((?:(\w+)::)?(\w+)\)*\s*$)re");
    static const std::regex fromNib(R"re(instantiateFromNib<(\w+)>)re");
    const auto files = sourcesUnder(folder);

    // Constants by file, and by class for the classes each file declares.
    std::map<std::string, std::map<std::string, std::string>> byFile, byClass;
    for (const auto& file : files) {
        std::string currentClass;
        for (const auto& line : file.lines) {
            std::smatch match;
            if (std::regex_search(line, match, classDeclaration))
                currentClass = match[1];
            for (std::sregex_iterator it(line.begin(), line.end(), constant), end; it != end; ++it) {
                byFile[file.path.string()][(*it)[1]] = (*it)[2];
                if (!currentClass.empty())
                    byClass[currentClass][(*it)[1]] = (*it)[2];
            }
        }
    }
    auto sameFileOrHeader = [&](const std::filesystem::path& path, const std::string& name) -> std::string {
        for (auto candidate : {path, std::filesystem::path(path).replace_extension(".h")}) {
            auto file = byFile.find(candidate.string());
            if (file != byFile.end() && file->second.count(name))
                return file->second.at(name);
        }
        return {};
    };

    // An argument: a literal, a class's constant, a constant of the file, or a local string made from
    // one of those a few lines up.
    std::function<std::string(const SourceFile&, std::size_t, const std::string&, int)> resolve =
        [&](const SourceFile& file, std::size_t index, const std::string& argument,
            int depth) -> std::string {
        std::smatch part;
        if (std::regex_search(argument, part, literal))
            return part[1];
        if (!std::regex_search(argument, part, reference))
            return {};
        if (part[1].matched)
            return byClass.count(part[1]) && byClass[part[1]].count(part[2]) ? byClass[part[1]][part[2]] : "";
        if (auto value = sameFileOrHeader(file.path, part[2]); !value.empty())
            return value;
        if (depth > 1)
            return {};
        const std::regex local("\\bstd::string\\s+" + part[2].str() + "\\s*[({=]\\s*(.*?)[)}]?;");
        for (std::size_t back = index + 1; back-- > 0 && back + 12 > index;) {
            std::smatch made;
            if (std::regex_search(file.lines[back], made, local))
                return resolve(file, back, made[1].str() + ")", depth + 1);
        }
        return {};
    };

    std::map<std::string, std::string> names;
    for (const auto& file : files) {
        for (std::size_t index = 0; index < file.lines.size(); ++index) {
            const auto& line = file.lines[index];
            const auto place =
                std::filesystem::relative(file.path, folder).string() + ":" + std::to_string(index + 1);
            std::string asked;
            std::smatch match;
            if (std::regex_search(line, match, lookup))
                asked = resolve(file, index, match[1], 0);
            else if (std::regex_search(line, match, fromNib) && byClass.count(match[1]))
                asked = byClass[match[1]]["NibName"];
            if (!asked.empty())
                names.emplace(asked, place);
        }
    }
    return names;
}

} // namespace

TEST(InterfaceFilesTest, EveryStoryboardAndNibTheCodeNamesIsRegisteredByTheProgram)
{
    const auto names = namesAskedForUnder(std::filesystem::path(CORVANA_SOURCE_DIR) / "app");
    // The walk finds the screens it is about (a pattern that matched nothing would pass vacuously).
    for (const char* known :
         {"UniversalSelfViewController", "InMeetingZivuvoFilmstripViewController",
          "InMeetingFiftyFiftyViewController", "SignInViewController", "ReconnectingView"})
        EXPECT_TRUE(names.count(known)) << known;

    app::registerApplicationInterfaceFiles();
    app::registerApplicationInterfaceFiles(); // a second call changes nothing
    for (const auto& [name, place] : names) {
        EXPECT_TRUE(kit::Storyboard::isRegistered(name) || kit::Nib::isRegistered(name))
            << "\"" << name << "\", named at app/" << place << ", is not registered by the program";
    }
}
