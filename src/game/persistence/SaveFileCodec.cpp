/*
 * Packs JSON text for the save file and unpacks it again. Encode puts a 4-byte length before the
 * text, encrypts with AES-128-CBC and applies Base64; Decode undoes these steps in reverse.
 */
#include "game/persistence/SaveFileCodec.h"

#include <cstdint>
#include <limits>

namespace game
{

SaveFileCodec::SaveFileCodec(const platform::ICrypto* crypto, std::string_view passphrase)
{
    if (crypto == nullptr)
    {
        return;
    }
    if (const std::optional<platform::ICrypto::Block> key = crypto->Md5(passphrase))
    {
        m_Key = *key;
        // Set only together with the key, so a null m_Crypto means no usable key and both
        // directions return nullopt. The pointer is not owned and must outlive the codec.
        m_Crypto = crypto;
    }
}

std::optional<std::string> SaveFileCodec::Encode(std::string_view jsonText) const
{
    // Decode reads the length as a signed 32-bit number, so a longer text would come back
    // negative.
    if (m_Crypto == nullptr ||
        jsonText.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    {
        return std::nullopt;
    }
    std::string plaintext;
    plaintext.reserve(4 + jsonText.size());
    const auto length = static_cast<std::uint32_t>(jsonText.size());
    for (int shift = 0; shift < 32; shift += 8)
    {
        // Lowest byte first: a length of 300 is stored as 2C 01 00 00.
        plaintext.push_back(static_cast<char>((length >> shift) & 0xFFu));
    }
    plaintext.append(jsonText);
    const std::optional<std::string> ciphertext = m_Crypto->EncryptAes128Cbc(m_Key, m_Key, plaintext);
    if (!ciphertext)
    {
        return std::nullopt;
    }
    return m_Crypto->Base64Encode(*ciphertext);
}

std::optional<std::string> SaveFileCodec::Decode(std::string_view fileText) const
{
    if (m_Crypto == nullptr)
    {
        return std::nullopt;
    }
    const std::optional<std::string> ciphertext = m_Crypto->Base64Decode(fileText);
    if (!ciphertext)
    {
        return std::nullopt;
    }
    const std::optional<std::string> plaintext = m_Crypto->DecryptAes128Cbc(m_Key, m_Key, *ciphertext);
    if (!plaintext || plaintext->size() < 4)
    {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
    {
        // Going through unsigned char keeps a byte above 7F from sign-extending over the higher
        // bits.
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>((*plaintext)[i])) << (8 * i);
    }
    const auto length = static_cast<std::int32_t>(bits);
    if (length < 0)
    {
        return std::nullopt;
    }
    return plaintext->substr(4, static_cast<std::size_t>(length));
}

} // namespace game
