/*
 * Accepts or refuses a payload, with the cheap size checks first and the Ed25519 signature last.
 * verifyPayload opens the file once, compares its size with the announced and the largest allowed
 * one, maps it, and passes on the answer of verifySignature. An empty answer means accepted;
 * failures of OpenSSL itself give a reason too, and so refuse.
 */
#include "platform/update/PayloadVerifier.h"

#include "platform/foundation/PropertyValue.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace update {

std::optional<std::string> verifySignature(const unsigned char* bytes, std::size_t size,
                                           std::string_view signature, std::string_view publicKey)
{
    auto key = foundation::dataFromBase64(publicKey);
    if (!key || key->size() != 32)
        return std::string("The application has no valid public key for updates");
    auto signatureBytes = foundation::dataFromBase64(signature);
    if (!signatureBytes || signatureBytes->size() != 64)
        return std::string("The update has no valid signature");
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key->data(), key->size()), EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 does its own hashing, and OpenSSL takes no
    // other digest with it.
    if (!pkey || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return std::string("The update's signature could not be checked");
    static const unsigned char kNothing = 0;
    // Only 1 means valid: a mismatch gives 0 and other errors may give a negative value, which a
    // plain truth test would accept.
    if (EVP_DigestVerify(context.get(), signatureBytes->data(), signatureBytes->size(),
                         size ? bytes : &kNothing, size) != 1)
        return std::string("The update's signature is not valid");
    return std::nullopt;
}

std::optional<std::string> verifyPayload(const std::filesystem::path& payload, std::int64_t expectedLength,
                                         std::string_view signature, std::string_view publicKey,
                                         std::int64_t maximumBytes)
{
    // Non-blocking, so that opening a pipe without a writer returns at once and the file type
    // check can refuse it.
    const int descriptor = ::open(payload.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return std::string("The update could not be read");
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return std::string("The update is not a plain file");
    }
    const auto size = static_cast<std::int64_t>(status.st_size);
    // An announced length of zero or less is refused outright, so an empty file never reaches
    // mmap, which fails on length 0.
    if (expectedLength <= 0 || size != expectedLength) {
        ::close(descriptor);
        return "The update has " + std::to_string(size) + " bytes instead of the " +
               std::to_string(expectedLength) + " its feed announced";
    }
    if (size > maximumBytes) {
        ::close(descriptor);
        return "The update has " + std::to_string(size) + " bytes, more than the " +
               std::to_string(maximumBytes) + " an update may have";
    }
    // The mapping outlives its descriptor, which can therefore be closed before the outcome is
    // looked at.
    void* mapped = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    ::close(descriptor);
    if (mapped == MAP_FAILED)
        return std::string("The update could not be read");
    auto refused = verifySignature(static_cast<const unsigned char*>(mapped), static_cast<std::size_t>(size),
                                   signature, publicKey);
    munmap(mapped, static_cast<std::size_t>(size));
    return refused;
}

} // namespace update
