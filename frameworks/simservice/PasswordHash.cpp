/*
 * Turns passwords into text records that carry their own salt and iteration count, and checks
 * passwords against them, with OpenSSL doing the cryptography. Making a record decodes the hex
 * salt, derives a key and joins the parts with '$'. Checking parses the text, derives a key again
 * from the salt and count found in it, and compares the two. One parser serves the check, the form
 * test and the error message, so the three agree on what is accepted. No state is kept between
 * calls.
 */
#include "frameworks/simservice/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <optional>
#include <vector>

namespace simservice {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr int kKeyLength = 32;
constexpr int kSaltLength = 16;
constexpr int kMaximumIterations = PasswordHash::kMaximumIterations;

std::string toHex(const unsigned char* bytes, std::size_t count)
{
    // The high four bits come first: 0xAF gives index 10, then 15, so "af".
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t index = 0; index < count; ++index) {
        text.push_back(kDigits[bytes[index] >> 4]);
        text.push_back(kDigits[bytes[index] & 0xF]);
    }
    return text;
}

std::optional<std::vector<unsigned char>> fromHex(std::string_view text)
{
    // An empty text is refused here, so a record with an empty salt or hash field never parses.
    if (text.empty() || text.size() % 2 != 0)
        return std::nullopt;
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t index = 0; index < text.size(); index += 2) {
        unsigned value = 0;
        auto [end, error] = std::from_chars(text.data() + index, text.data() + index + 2, value, 16);
        // The end must be checked too: for "1g" from_chars succeeds but stops after one digit.
        if (error != std::errc() || end != text.data() + index + 2)
            return std::nullopt;
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return bytes;
}

std::optional<std::vector<unsigned char>> derive(std::string_view password,
                                                 const std::vector<unsigned char>& salt, int iterations)
{
    std::vector<unsigned char> key(kKeyLength);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), kKeyLength,
                          key.data()) != 1)
        return std::nullopt;
    return key;
}

struct Parsed {
    int iterations = 0;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
};

// Splits at every '$' and keeps empty fields, so a doubled '$' changes the number of parts and is
// refused. The reason is written only on refusal and only if the caller asked for it.
std::optional<Parsed> parse(std::string_view stored, std::string* why = nullptr)
{
    auto refuse = [&](std::string reason) -> std::optional<Parsed> {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto end = stored.find('$', start);
        parts.push_back(
            stored.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (parts.size() != 4 || parts[0] != kScheme)
        return refuse("not of the form pbkdf2-sha256$iterations$salt$hash");
    Parsed parsed;
    // Wider than int, so 3000000000 is still read and refused as too many, not as malformed.
    long long iterations = 0;
    auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
    // Two cases share this message: digits that overflow long long, and a whole number above the
    // limit. Something like "2000000x" falls through to the next check.
    if (error == std::errc::result_out_of_range ||
        (error == std::errc() && end == parts[1].data() + parts[1].size() && iterations > kMaximumIterations))
        return refuse("asks for " + std::string(parts[1]) + " iterations; at most " +
                      std::to_string(kMaximumIterations) + " are accepted");
    if (error != std::errc() || end != parts[1].data() + parts[1].size() || iterations < 1)
        return refuse("the iteration count must be a whole number of at least 1");
    // The cast cannot lose anything: the value is between 1 and kMaximumIterations here.
    parsed.iterations = static_cast<int>(iterations);
    auto salt = fromHex(parts[2]);
    auto hash = fromHex(parts[3]);
    // The salt may have any length above zero, but the hash must be exactly kKeyLength bytes,
    // because verify compares that many without looking at the size.
    if (!salt || !hash || hash->size() != kKeyLength)
        return refuse("the salt and the hash must be hex, the hash 32 bytes");
    parsed.salt = std::move(*salt);
    parsed.hash = std::move(*hash);
    return parsed;
}

} // namespace

std::string PasswordHash::make(std::string_view password, int iterations)
{
    unsigned char salt[kSaltLength];
    // Without random bytes there is no hash: the result is empty rather than built on an unset
    // salt.
    if (RAND_bytes(salt, kSaltLength) != 1)
        return {};
    return makeWithSalt(password, toHex(salt, kSaltLength), iterations);
}

std::string PasswordHash::makeWithSalt(std::string_view password, std::string_view saltHex, int iterations)
{
    auto salt = fromHex(saltHex);
    if (!salt || iterations < 1 || iterations > kMaximumIterations)
        return {};
    auto key = derive(password, *salt, iterations);
    if (!key)
        return {};
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + toHex(salt->data(), salt->size()) +
           "$" + toHex(key->data(), key->size());
}

bool PasswordHash::verify(std::string_view password, std::string_view stored)
{
    auto parsed = parse(stored);
    if (!parsed)
        return false;
    // The count comes from the record, so hashes made with another count than today's default
    // still verify.
    auto key = derive(password, parsed->salt, parsed->iterations);
    return key && CRYPTO_memcmp(key->data(), parsed->hash.data(), kKeyLength) == 0;
}

bool PasswordHash::isWellFormed(std::string_view stored)
{
    return parse(stored).has_value();
}

std::string PasswordHash::whyMalformed(std::string_view stored)
{
    std::string why;
    parse(stored, &why);
    return why;
}

} // namespace simservice
