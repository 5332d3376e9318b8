#pragma once

#include "platform/ICrypto.h"

namespace platform
{

// ICrypto through the page's crypto bridge (globalThis.CrumbleworksCrypto:
// @noble/hashes, @noble/ciphers and @scure/base, synchronous). A missing
// bridge or a refused input is nullopt, as a library failure.
class WebCrypto final : public ICrypto
{
public:
    // Whether the bridge is loaded (the page's script, or node's --require).
    static bool Available();

    std::optional<Block> Md5(std::string_view bytes) const override;
    std::optional<std::string> EncryptAes128Cbc(const Block& key, const Block& iv,
                                                std::string_view plaintext) const override;
    std::optional<std::string> DecryptAes128Cbc(const Block& key, const Block& iv,
                                                std::string_view ciphertext) const override;
    std::string Base64Encode(std::string_view bytes) const override;
    std::optional<std::string> Base64Decode(std::string_view text) const override;
};

} // namespace platform
