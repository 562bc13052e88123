#pragma once

#include <string>
#include <string_view>

namespace simservice {

// Salted password hashes, as the world file stores them: "pbkdf2-sha256$<iterations>$<salt hex>$<hash
// hex>" (PBKDF2 with HMAC-SHA-256, a 32-byte key). The clear password is never stored or logged.
class PasswordHash final {
public:
    static constexpr int kDefaultIterations = 10000;
    // The most iterations a stored hash may ask for: each check of a password costs this many rounds,
    // and a world file must not be able to make one sign-in take seconds.
    static constexpr int kMaximumIterations = 1'000'000;

    // A new hash of `password` with a random 16-byte salt.
    static std::string make(std::string_view password, int iterations = kDefaultIterations);
    // The hash of `password` with the given salt (hex), for fixed test worlds.
    static std::string makeWithSalt(std::string_view password, std::string_view saltHex,
                                    int iterations = kDefaultIterations);

    // Whether `password` matches `stored`. A malformed `stored` (wrong scheme, bad hex, iterations out
    // of 1..kMaximumIterations) matches nothing. The comparison takes the same time wherever the hashes
    // differ.
    static bool verify(std::string_view password, std::string_view stored);

    // Whether `stored` has the form above.
    static bool isWellFormed(std::string_view stored);
    // Why `stored` is not well formed, for an error message; empty when it is.
    static std::string whyMalformed(std::string_view stored);
};

} // namespace simservice
