/*
 * Builds signed update packages for the tests and gives them a place on disk. writeArchive turns a
 * list of Entry values into a compressed tar with libarchive, SigningKey signs the resulting file
 * with OpenSSL, and bytesOf reads it back for serving or comparing. Key and signature come out as
 * base64 text, the form in which the tests hand them to the verifier and the feed. ScratchFolder
 * owns the folder the files live in and deletes it when it goes out of scope, so it must outlive
 * whatever uses those files.
 */
#pragma once

#include "platform/foundation/PropertyValue.h"

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace updatetest {

// An Ed25519 key pair made for the test, signing files as the publishing side does.
class SigningKey final {
public:
    SigningKey()
    {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        // The key pair is allocated here and belongs to this object until the destructor frees it.
        // Copying is deleted because two owners would free it twice.
        EVP_PKEY_keygen(context, &_key);
        EVP_PKEY_CTX_free(context);
    }
    ~SigningKey() { EVP_PKEY_free(_key); }
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    std::string publicKey() const
    {
        // A raw Ed25519 public key is 32 bytes long.
        foundation::Data raw(32);
        size_t size = raw.size();
        EVP_PKEY_get_raw_public_key(_key, raw.data(), &size);
        return foundation::base64EncodedString(raw);
    }
    std::string sign(const std::filesystem::path& file) const
    {
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses keep this from being read as the declaration of a function.
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        // An Ed25519 signature is 64 bytes long, whatever the size of the file.
        foundation::Data signature(64);
        size_t size = signature.size();
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // No digest is named, because Ed25519 hashes internally and OpenSSL refuses a separate
        // one. It also has to see the message in one call, which is why the file is read into
        // memory first.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, _key);
        EVP_DigestSign(context, signature.data(), &size, bytes.data(), bytes.size());
        EVP_MD_CTX_free(context);
        return foundation::base64EncodedString(signature);
    }

private:
    EVP_PKEY* _key = nullptr;
};

// One entry of a test archive: a file with contents, a folder, a symbolic or hard link to `contents`,
// a pipe or a character device; `mode` replaces the kind's usual permission bits when not zero.
struct Entry {
    enum class Kind { file, folder, symlink, hardlink, fifo, device } kind;
    std::string path;
    // Has no effect for folders, pipes and devices; for a link it is the target's name and not
    // data.
    std::string contents;
    // As zero stands for the usual bits, an entry of mode 0000 can't be asked for.
    int mode = 0;
};

// Writes a gzip-compressed tar archive of `entries`, exactly as listed (no path is cleaned).
inline void writeArchive(const std::filesystem::path& file, const std::vector<Entry>& entries)
{
    archive* writer = archive_write_new();
    archive_write_add_filter_gzip(writer);
    // This format writes plain tar headers and adds extended ones where a value does not fit, such
    // as a 300-byte file name.
    archive_write_set_format_pax_restricted(writer);
    archive_write_open_filename(writer, file.c_str());
    for (const auto& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.c_str());
        switch (e.kind) {
        case Entry::Kind::file:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            // The size belongs to the header, so it must be set before the header is written;
            // libarchive takes no more data for the entry than it announces.
            archive_entry_set_size(entry, static_cast<la_int64_t>(e.contents.size()));
            break;
        case Entry::Kind::folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        case Entry::Kind::symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.contents.c_str());
            break;
        case Entry::Kind::hardlink:
            // A hard link is a regular entry that names an earlier one. It gets no size and no
            // data, as the contents belong to the entry it names.
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, e.contents.c_str());
            break;
        case Entry::Kind::fifo:
            archive_entry_set_filetype(entry, AE_IFIFO);
            archive_entry_set_perm(entry, 0644);
            break;
        case Entry::Kind::device:
            archive_entry_set_filetype(entry, AE_IFCHR);
            archive_entry_set_perm(entry, 0666);
            archive_entry_set_rdev(entry, makedev(1, 5));
            break;
        }
        // Comes after the switch so that it overrides the usual bits. Set-id bits are kept, so
        // 04777 reaches the archive as it is.
        if (e.mode)
            archive_entry_set_perm(entry, static_cast<mode_t>(e.mode));
        archive_write_header(writer, entry);
        if (e.kind == Entry::Kind::file)
            archive_write_data(writer, e.contents.data(), e.contents.size());
        archive_entry_free(entry);
    }
    // Closing writes the end of the archive and the rest of the gzip stream. Callers sign or read
    // the file right after this function returns, so it must be complete by then.
    archive_write_close(writer);
    archive_write_free(writer);
}

// Reads in binary mode, so zero bytes and line ends come through unchanged. A file that can't be
// opened gives an empty string and no error, so compare with the expected contents.
inline std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of its own for each test, removed afterwards.
class ScratchFolder final {
public:
    // The process id keeps test programs running side by side apart, and the counter separates
    // folders within one process.
    ScratchFolder()
        : _path(std::filesystem::temp_directory_path() /
                ("corvana-update-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter())))
    {
        // Process ids are used again, so a folder left by a run that was killed may bear this
        // name; it is cleared before use.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& path() const { return _path; }

private:
    // Test files linked into one program share this one counter, as a static inside an inline
    // member function is a single object, so their folders do not collide.
    static int& counter()
    {
        static int value = 0;
        return value;
    }
    std::filesystem::path _path;
};

} // namespace updatetest
