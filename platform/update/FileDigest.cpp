/*
 * Hashes a file in pieces of 64 KiB, so its size never decides the memory used, and writes the
 * digest out as hex text.
 */
#include "platform/update/FileDigest.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace update {

std::optional<std::string> sha256OfFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return std::nullopt;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof(buffer));
        // The last read usually comes up short and ends the loop, yet its bytes still count:
        // 100000 bytes arrive as 65536 and then 34464.
        if (in.gcount() > 0 &&
            EVP_DigestUpdate(context.get(), buffer, static_cast<std::size_t>(in.gcount())) != 1)
            return std::nullopt;
    }
    // Reaching the end sets only the eof and fail bits; the bad bit means a real read error, where
    // a digest would cover just part of the file.
    if (in.bad())
        return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return std::nullopt;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int index = 0; index < length; ++index) {
        // High half first: the byte 0xAF becomes "af", and 32 bytes give 64 characters.
        text.push_back(kDigits[digest[index] >> 4]);
        text.push_back(kDigits[digest[index] & 0xF]);
    }
    return text;
}

} // namespace update
