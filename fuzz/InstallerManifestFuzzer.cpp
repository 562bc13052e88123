// The installer's manifest (manifest.json beside the payload), as a release folder or a mounted image
// may hold it: signed here with a key made for the run, so that each input reaches the manifest's
// reading, and checked against a payload of two files (the installer test's), over an installation
// already in place. Either the new installation is in place and holds exactly the payload, or the
// installation before it is whole; nothing else is left in the folder of installed programs.

#include "fuzz/FuzzInput.h"

#include "fuzz/ScratchFolder.h"
#include "installer/Installer.h"

#include <openssl/evp.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// EVP_EncodeBlock writes four characters for each group of up to three bytes, plus a closing NUL.
// The 32 bytes of a public key need room for 4 * 11 + 1 = 45, and the text is then cut to the 44
// that count.
std::string base64(const unsigned char* bytes, std::size_t length)
{
    std::string text(4 * ((length + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(length));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

class SigningKey {
public:
    SigningKey()
    {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
        EVP_PKEY_keygen_init(context.get());
        EVP_PKEY_keygen(context.get(), &_key);
    }
    std::string publicKey() const
    {
        unsigned char raw[32];
        std::size_t length = sizeof(raw);
        EVP_PKEY_get_raw_public_key(_key, raw, &length);
        return base64(raw, length);
    }
    std::string sign(const std::uint8_t* data, std::size_t size) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        // The digest argument is null because Ed25519 does its own hashing. It also signs in a
        // single call, so the whole manifest has to be in memory.
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, _key);
        unsigned char signature[64];
        std::size_t length = sizeof(signature);
        EVP_DigestSign(context.get(), signature, &length, data, size);
        return base64(signature, length);
    }

private:
    // A plain pointer with no destructor, so that scratch() can return the struct holding it by
    // value. A destructor that freed the key would also need a move that empties its source.
    EVP_PKEY* _key = nullptr; // kept for the run
};

void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every plain file below `folder` by its relative path, with its contents; anything else as "?".
std::map<std::string, std::string> filesIn(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    // A folder that is not there ends the loop at once with an empty map. That equals neither the
    // payload nor the previous installation, so a vanished installation fails the comparison
    // below.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto status = it->symlink_status(error);
        if (fs::is_directory(status))
            continue;
        const auto relative = it->path().lexically_relative(folder).generic_string();
        files[relative] = fs::is_regular_file(status) ? readText(it->path()) : std::string("?");
    }
    return files;
}

struct Scratch {
    fs::path root;
    fs::path release;
    fs::path opt;
    fs::path home;
    SigningKey key;
    std::map<std::string, std::string> payload;
    std::map<std::string, std::string> previous;
};

// Made on the first input and kept for the later ones, key and release payload included. The
// process ID in the folder's name keeps fuzzers running side by side out of each other's files.
Scratch& scratch()
{
    static Scratch made = [] {
        Scratch scratch;
        scratch.root = fuzz::scratchBase() / ("corvana-fuzz-installer-" + std::to_string(getpid()));
        fs::remove_all(scratch.root);
        fuzz::removeAtExit(scratch.root);
        scratch.release = scratch.root / "release";
        scratch.opt = scratch.root / "opt";
        scratch.home = scratch.root / "home";
        scratch.payload = {{"bin/corvana", "#!/bin/sh\nexit 0\n"},
                           {"share/corvana/resources/version.txt", "2.0"}};
        // Both files differ from the payload's, so the final comparison can tell the old
        // installation from the new one and from a mix of the two.
        scratch.previous = {{"bin/corvana", "#!/bin/sh\nexit 1\n"},
                            {"share/corvana/resources/version.txt", "1.0"}};
        for (const auto& [path, contents] : scratch.payload)
            writeText(scratch.release / "toInstall" / "Corvana" / path, contents);
        fs::create_directories(scratch.home);
        return scratch;
    }();
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    Scratch& scratch = ::scratch();
    std::error_code ignored;
    // An accepted input leaves the new payload in place, so the old installation is rebuilt before
    // each run.
    fs::remove_all(scratch.opt, ignored);
    for (const auto& [path, contents] : scratch.previous)
        writeText(scratch.opt / "Corvana" / path, contents);
    // The stream is a temporary that closes at the end of the statement, so the manifest is whole
    // on disk before the installer opens it.
    std::ofstream(scratch.release / "manifest.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    writeText(scratch.release / "manifest.json.sig", scratch.key.sign(data, size) + "\n");

    installer::Environment environment;
    environment.installerFolder = scratch.release;
    environment.home = scratch.home;
    environment.optFolder = scratch.opt;
    environment.applicationsFolder = scratch.home / ".local" / "share" / "applications";
    environment.publicKey = scratch.key.publicKey();
    environment.version = "2.0";
    // Makes the opt folder the destination; the fallback below the home folder is not taken.
    environment.isWritable = [](const fs::path&) { return true; };
    environment.isMountPoint = [](const fs::path&) { return false; };
    environment.startDetached = [](const fs::path&, const std::vector<std::string>&) {
        return std::optional<std::string>();
    };
    environment.registerSchemeHandler = [](const std::string&) {};
    environment.showAlert = [](const std::string&) {};
    installer::Installer installer(environment);
    // Called directly instead of run(), so no desktop entry is written and nothing is launched.
    const auto refused = installer.doInstall();

    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(scratch.opt, ignored))
        left.insert(entry.path().filename().string());
    // The staging and set-aside folders are hidden siblings of Corvana. The iterator lists hidden
    // names too, so one left behind shows up here.
    if (left != std::set<std::string>{"Corvana"})
        __builtin_trap();
    const auto installed = filesIn(scratch.opt / "Corvana");
    // Acceptance needs a "files" object that names both payload files with their digests; any
    // other input has to leave the previous files as they were.
    if (refused ? installed != scratch.previous : installed != scratch.payload)
        __builtin_trap();
    if (refused && refused->empty())
        __builtin_trap();
    return 0;
}
