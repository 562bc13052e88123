#include "platform/update/PayloadVerifier.h"

#include "platform/foundation/PropertyValue.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

namespace update {

std::optional<std::string> verifyPayload(const std::filesystem::path& payload, std::int64_t expectedLength,
                                         std::string_view signature, std::string_view publicKey)
{
    std::error_code error;
    auto size = std::filesystem::file_size(payload, error);
    if (error)
        return "The update could not be read: " + error.message();
    if (expectedLength <= 0 || size != static_cast<std::uintmax_t>(expectedLength))
        return "The update has " + std::to_string(size) + " bytes instead of the " +
               std::to_string(expectedLength) + " its feed announced";
    auto key = foundation::dataFromBase64(publicKey);
    if (!key || key->size() != 32)
        return std::string("The application has no valid public key for updates");
    auto signatureBytes = foundation::dataFromBase64(signature);
    if (!signatureBytes || signatureBytes->size() != 64)
        return std::string("The update has no valid signature");

    std::ifstream in(payload, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        return std::string("The update could not be read");

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key->data(), key->size()), EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!pkey || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return std::string("The update's signature could not be checked");
    if (EVP_DigestVerify(context.get(), signatureBytes->data(), signatureBytes->size(), bytes.data(),
                         bytes.size()) != 1)
        return std::string("The update's signature is not valid");
    return std::nullopt;
}

} // namespace update
