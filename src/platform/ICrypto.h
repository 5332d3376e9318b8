#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// The few cryptographic primitives the save file needs, from a vetted library
// (desktop: OpenSSL; the web build brings its own). Bytes travel in strings.
// Every operation is pure and reports a library failure as nullopt.
class ICrypto
{
public:
    using Block = std::array<std::uint8_t, 16>;

    virtual ~ICrypto() = default;

    // The MD5 digest of `bytes`.
    virtual std::optional<Block> Md5(std::string_view bytes) const = 0;
    // AES-128 in CBC mode with PKCS#7 padding: the ciphertext is a whole number
    // of 16-byte blocks, at least one.
    virtual std::optional<std::string> EncryptAes128Cbc(const Block& key, const Block& iv,
                                                        std::string_view plaintext) const = 0;
    // nullopt when the length is not a whole number of blocks or the padding is wrong.
    virtual std::optional<std::string> DecryptAes128Cbc(const Block& key, const Block& iv,
                                                        std::string_view ciphertext) const = 0;
    // Standard Base64 alphabet with "=" padding, no line breaks.
    virtual std::string Base64Encode(std::string_view bytes) const = 0;
    // The bytes of standard padded Base64; white space is ignored; nullopt for
    // any other character, a wrong length or misplaced padding.
    virtual std::optional<std::string> Base64Decode(std::string_view text) const = 0;
};

} // namespace platform
