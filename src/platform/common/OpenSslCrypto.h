/*
 * Declares the OpenSSL-backed crypto; the class adds no fields, so its const methods share no
 * state between calls.
 */
#pragma once

#include "platform/ICrypto.h"

namespace platform
{

// ICrypto over OpenSSL's EVP interface (digest, cipher and Base64 block coding).
class OpenSslCrypto final : public ICrypto
{
public:
    std::optional<Block> Md5(std::string_view bytes) const override;
    std::optional<std::string> EncryptAes128Cbc(const Block& key, const Block& iv,
                                                std::string_view plaintext) const override;
    std::optional<std::string> DecryptAes128Cbc(const Block& key, const Block& iv,
                                                std::string_view ciphertext) const override;
    std::string Base64Encode(std::string_view bytes) const override;
    // Ignores whitespace anywhere but otherwise demands complete groups of four; empty text
    // decodes to an empty string, not to nothing.
    std::optional<std::string> Base64Decode(std::string_view text) const override;
};

} // namespace platform
