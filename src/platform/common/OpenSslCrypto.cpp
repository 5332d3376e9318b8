/*
 * Computes MD5 digests, AES-128-CBC encryption and decryption, and Base64 text through OpenSSL's
 * EVP functions. Encrypting and decrypting share RunCipher, which makes a new cipher context for
 * each call, so nothing carries over between calls. Failures come back as an empty optional.
 * Base64 runs in slices over one preallocated buffer that is cut to the real length at the end.
 */
#include "platform/common/OpenSslCrypto.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace platform
{

namespace
{

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

// One pass of the cipher over `input`; padding stays at EVP's default, PKCS#7.
std::optional<std::string> RunCipher(bool encrypt, const ICrypto::Block& key, const ICrypto::Block& iv,
                                     std::string_view input)
{
    // EVP takes and returns lengths as int. The margin of 32 leaves room for the added padding
    // block, so neither the cast below nor written + last can overflow.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - 32)
    {
        return std::nullopt;
    }
    const CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                                      encrypt ? 1 : 0) != 1)
    {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes: inputs of 16 and of 20 bytes both encrypt to 32.
    std::string output(input.size() + 16, '\0');
    int written = 0;
    if (EVP_CipherUpdate(context.get(), Bytes(output), &written, Bytes(input),
                         static_cast<int>(input.size())) != 1)
    {
        return std::nullopt;
    }
    int last = 0;
    // The final call writes directly after what the update produced. When decrypting, the update
    // holds back the last block until its padding can be checked here.
    if (EVP_CipherFinal_ex(context.get(), Bytes(output) + written, &last) != 1)
    {
        return std::nullopt; // a partial last block or wrong padding
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

bool IsBase64Letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::optional<ICrypto::Block> OpenSslCrypto::Md5(std::string_view bytes) const
{
    Block digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 ||
        size != digest.size())
    {
        return std::nullopt;
    }
    return digest;
}

std::optional<std::string> OpenSslCrypto::EncryptAes128Cbc(const Block& key, const Block& iv,
                                                           std::string_view plaintext) const
{
    return RunCipher(true, key, iv, plaintext);
}

std::optional<std::string> OpenSslCrypto::DecryptAes128Cbc(const Block& key, const Block& iv,
                                                           std::string_view ciphertext) const
{
    // PKCS#7 padding turns even an empty plaintext into one full block, so valid ciphertext is a
    // nonzero multiple of 16.
    if (ciphertext.empty() || ciphertext.size() % 16 != 0)
    {
        return std::nullopt;
    }
    return RunCipher(false, key, iv, ciphertext);
}

std::string OpenSslCrypto::Base64Encode(std::string_view bytes) const
{
    // Four letters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock appends: 5 bytes need 4 * 2 + 1 = 9.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    // EVP_EncodeBlock takes an int length: encode in slices that keep whole groups of three.
    constexpr std::size_t Slice = 3 * (1 << 20);
    std::size_t out = 0;
    for (std::size_t at = 0; at < bytes.size(); at += Slice)
    {
        const std::string_view part = bytes.substr(at, Slice);
        // The returned count leaves out the NUL, so the next slice overwrites it and the final
        // resize drops the last one.
        out += static_cast<std::size_t>(
            EVP_EncodeBlock(Bytes(text) + out, Bytes(part), static_cast<int>(part.size())));
    }
    text.resize(out);
    return text;
}

std::optional<std::string> OpenSslCrypto::Base64Decode(std::string_view text) const
{
    // EVP's block decoder is lenient about what surrounds the letters, so the
    // strict shape is checked here: letters, then at most two "=" at the end.
    std::string letters;
    letters.reserve(text.size());
    for (const char c : text)
    {
        if (!IsWhiteSpace(c))
        {
            letters.push_back(c);
        }
    }
    if (letters.size() % 4 != 0)
    {
        return std::nullopt;
    }
    std::size_t padding = 0;
    // At most two are counted, so in "A===" the first "=" falls to the letter check below and the
    // text is refused.
    while (padding < 2 && padding < letters.size() && letters[letters.size() - 1 - padding] == '=')
    {
        ++padding;
    }
    for (std::size_t i = 0; i + padding < letters.size(); ++i)
    {
        if (!IsBase64Letter(letters[i]))
        {
            return std::nullopt;
        }
    }
    // Sized as if there were no padding: "TQ==" gets 3 bytes, and the last resize takes off 2 to
    // leave 1.
    std::string bytes(letters.size() / 4 * 3, '\0');
    constexpr std::size_t Slice = 4 * (1 << 20);
    std::size_t out = 0;
    // Slices are whole groups of four, so padding can only be in the last one.
    for (std::size_t at = 0; at < letters.size(); at += Slice)
    {
        const std::string_view part = std::string_view(letters).substr(at, Slice);
        const int decoded = EVP_DecodeBlock(Bytes(bytes) + out, Bytes(part), static_cast<int>(part.size()));
        if (decoded < 0)
        {
            return std::nullopt;
        }
        out += static_cast<std::size_t>(decoded);
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    bytes.resize(out - padding);
    return bytes;
}

} // namespace platform
