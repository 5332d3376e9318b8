#pragma once
// SaveFileCodec: the save file's text from the save record's JSON text and back.
//
// File text = Base64 (standard, padded, one line) of AES-128-CBC (PKCS#7)
// over the plaintext; key and initialisation vector are both the MD5 of the
// pass phrase. Plaintext = a 32-bit signed little-endian length L, then the
// L bytes of the UTF-8 JSON text.
//
// Decode is the reading side and accepts what the format allows: white space
// in the Base64 text, and fewer than L bytes when the plaintext ends early.
// Anything else (not Base64, a partial block, wrong padding, a negative or
// missing L) is nullopt. The crypto comes from the platform (ICrypto).

#include "platform/ICrypto.h"

#include <optional>
#include <string>
#include <string_view>

namespace game
{

class SaveFileCodec
{
public:
    // Not ready (every call fails) without crypto or when the digest fails.
    SaveFileCodec(const platform::ICrypto* crypto, std::string_view passphrase);

    bool IsReady() const { return m_Crypto != nullptr; }

    std::optional<std::string> Encode(std::string_view jsonText) const;
    // The JSON text (possibly empty, which the save service refuses).
    std::optional<std::string> Decode(std::string_view fileText) const;

private:
    const platform::ICrypto* m_Crypto = nullptr;
    platform::ICrypto::Block m_Key{};
};

} // namespace game
