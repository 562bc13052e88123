/*
 * Packs a folder into a gzip-compressed tar in memory and signs the finished bytes with an Ed25519
 * key read from a file. The key is read before any packing, so a bad key file ends the work early.
 * The folder walk then feeds the archive writer, whose output collects in one buffer; that buffer
 * is signed once the archive is closed, and moved into the result. The public key is derived from
 * the same key file, through the same reader. Failures come back as error text or an empty
 * optional.
 */
#include "frameworks/simservice/UpdatePayload.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyValue.h"

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

namespace simservice {

namespace fs = std::filesystem;

namespace {

// Base64 of 32 bytes takes 44 characters, so this leaves ample room for white space around the
// key.
constexpr std::size_t kKeyFileLimit = 4096;

using PrivateKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

PrivateKey readSigningKey(const fs::path& file, std::string& error)
{
    // The empty key returned on failure; a `unique_ptr` does not call its deleter on null.
    PrivateKey none(nullptr, EVP_PKEY_free);
    foundation::Data data;
    if (!foundation::FileManager::defaultManager().readData(file, data, kKeyFileLimit)) {
        error = file.string() + ": the signing key cannot be read";
        return none;
    }
    std::string text(data.begin(), data.end());
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    // Trims both ends: for "\tAB==\n" `first` is 1 and `last` is 4, so four characters from index
    // 1 remain. A file of white space only gives an empty text, which the size check below turns
    // away.
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    auto seed = foundation::dataFromBase64(text);
    if (!seed || seed->size() != 32) {
        error = file.string() + ": the signing key is no base64 of a 32-byte Ed25519 key";
        return none;
    }
    PrivateKey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed->data(), seed->size()),
                   EVP_PKEY_free);
    std::fill(seed->begin(), seed->end(), 0);
    if (!key)
        error = file.string() + ": the signing key is not usable";
    return key;
}

// Appends `folder`'s contents to the archive under relative names, in name order.
bool addFolder(archive* writer, const fs::path& folder, std::string& error)
{
    std::vector<fs::path> entries;
    std::error_code code;
    // A failed step sets `code` and ends the loop just as reaching the end does, so the check
    // after the loop is what tells a broken walk from a complete one. Links to folders are listed
    // but not entered.
    for (auto it = fs::recursive_directory_iterator(folder, code);
         !code && it != fs::recursive_directory_iterator(); it.increment(code))
        entries.push_back(it->path());
    if (code) {
        error = folder.string() + ": " + code.message();
        return false;
    }
    // The walk's order is unspecified. Paths compare element by element, so a folder comes before
    // its contents: "a", "a/b", then "a.txt".
    std::sort(entries.begin(), entries.end());
    for (const auto& path : entries) {
        // For the folder "/p", the file "/p/a/b.txt" is stored as "a/b.txt".
        const auto relative = path.lexically_relative(folder).generic_string();
        // Asks about the link itself; `fs::status` would follow it, and the link branch below
        // would never be taken.
        const auto status = fs::symlink_status(path, code);
        if (code) {
            error = path.string() + ": " + code.message();
            return false;
        }
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            archive_entry_free);
        archive_entry_set_pathname(entry.get(), relative.c_str());
        const auto permissions = static_cast<mode_t>(status.permissions() & fs::perms::mask);
        archive_entry_set_perm(entry.get(), permissions);
        std::vector<char> contents;
        if (fs::is_symlink(status)) {
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_symlink(entry.get(), fs::read_symlink(path, code).c_str());
        } else if (fs::is_directory(status)) {
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
        } else if (fs::is_regular_file(status)) {
            std::ifstream in(path, std::ios::binary);
            contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            // The tar header records the size and precedes the data, so the contents are read in
            // full before the header is written.
            archive_entry_set_size(entry.get(), static_cast<la_int64_t>(contents.size()));
        } else {
            // Devices, pipes and sockets have no place in a payload.
            continue;
        }
        // Anything but `ARCHIVE_OK` stops the build, libarchive's warnings included. An empty
        // file, a folder or a link has a header and no data.
        if (archive_write_header(writer, entry.get()) != ARCHIVE_OK ||
            (!contents.empty() && archive_write_data(writer, contents.data(), contents.size()) !=
                                      static_cast<la_ssize_t>(contents.size()))) {
            error = relative + ": " + archive_error_string(writer);
            return false;
        }
    }
    return true;
}

} // namespace

UpdatePayloadResult buildUpdatePayload(const fs::path& folder, const fs::path& signingKeyFile)
{
    UpdatePayloadResult result;
    std::error_code code;
    if (!fs::is_directory(folder, code)) {
        result.error = folder.string() + ": the payload folder does not exist";
        return result;
    }
    auto key = readSigningKey(signingKeyFile, result.error);
    if (!key)
        return result;

    // The archive is written to memory; libarchive asks for a buffer it may fill, so it grows on demand.
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), archive_write_free);
    archive_write_add_filter_gzip(writer.get());
    archive_write_set_format_pax_restricted(writer.get());
    struct Sink {
        foundation::Data bytes;
    } sink;
    // libarchive calls this with each block of compressed output. Returning the full length tells
    // it that the whole block was taken.
    auto write = [](archive*, void* data, const void* buffer, size_t length) -> la_ssize_t {
        auto* target = static_cast<Sink*>(data);
        const auto* bytes = static_cast<const std::uint8_t*>(buffer);
        target->bytes.insert(target->bytes.end(), bytes, bytes + length);
        return static_cast<la_ssize_t>(length);
    };
    if (archive_write_open(writer.get(), &sink, nullptr, write, nullptr) != ARCHIVE_OK) {
        result.error =
            std::string("the payload archive cannot be written: ") + archive_error_string(writer.get());
        return result;
    }
    if (!addFolder(writer.get(), folder, result.error))
        return result;
    // Closing writes the tar's end marker and the gzip trailer into the sink. It must come before
    // signing, or the signature would cover an incomplete archive.
    if (archive_write_close(writer.get()) != ARCHIVE_OK) {
        result.error =
            std::string("the payload archive cannot be finished: ") + archive_error_string(writer.get());
        return result;
    }

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::vector<unsigned char> signature(64);
    size_t signatureLength = signature.size();
    // Ed25519 hashes internally, so no digest is named, and OpenSSL signs with it only in one call
    // over the whole message. `signatureLength` goes in as the buffer's capacity and comes out as
    // the length written.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), signature.data(), &signatureLength, sink.bytes.data(),
                       sink.bytes.size()) != 1 ||
        signatureLength != 64) {
        result.error = "the payload cannot be signed";
        return result;
    }
    result.payload =
        UpdatePayload{std::move(sink.bytes),
                      foundation::base64EncodedString(foundation::Data(signature.begin(), signature.end()))};
    return result;
}

std::optional<std::string> updatePublicKey(const fs::path& signingKeyFile)
{
    std::string error;
    // The reason for a failure stays in the local `error`; the caller only sees an empty optional.
    auto key = readSigningKey(signingKeyFile, error);
    if (!key)
        return std::nullopt;
    foundation::Data raw(32);
    size_t length = raw.size();
    // OpenSSL computes the public half from the private key, so the key file need not hold it.
    if (EVP_PKEY_get_raw_public_key(key.get(), raw.data(), &length) != 1 || length != 32)
        return std::nullopt;
    return foundation::base64EncodedString(raw);
}

} // namespace simservice
