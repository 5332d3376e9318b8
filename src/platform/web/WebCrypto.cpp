/*
 * Hands hashing, AES and base64 work to the page's JavaScript bridge and brings the bytes back as
 * strings. The methods all go through Call, which passes pointers into the program's memory to
 * CwCryptoCall, then copies and frees the buffer it gets back. Any exception in the bridge becomes
 * -1 there and nullopt in Call, so no JavaScript error reaches the callers.
 */
#include "platform/web/WebCrypto.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

namespace
{

// CwCryptoCall compares these as bare numbers, so a changed value must be changed there too.
enum Operation
{
    Md5Digest = 0,
    Encrypt = 1,
    Decrypt = 2,
    Encode = 3,
    Decode = 4,
};

// Runs one bridge operation; the result is copied into a malloc'ed buffer
// handed back through `out`. Returns its length, or -1 when the bridge threw.
EM_JS(int, CwCryptoCall,
      (int operation, const unsigned char* key, const unsigned char* iv, const unsigned char* data, int size,
       unsigned char** out),
      {
          try
          {
              // With no bridge loaded this is undefined, and the method call below throws inside
              // the try, ending in -1.
              const bridge = globalThis.CrumbleworksCrypto;
              // slice copies the bytes, so the bridge works on its own array rather than on a view
              // of the program's memory.
              const input = HEAPU8.slice(data, data + size);
              let result;
              if (operation == 0)
                  result = bridge.md5(input);
              else if (operation == 1)
                  result = bridge.encrypt(HEAPU8.slice(key, key + 16), HEAPU8.slice(iv, iv + 16), input);
              else if (operation == 2)
                  result = bridge.decrypt(HEAPU8.slice(key, key + 16), HEAPU8.slice(iv, iv + 16), input);
              else if (operation == 3)
                  result = bridge.base64Encode(input);
              else
                  result = bridge.base64Decode(input);
              // The extra byte keeps the request above zero, so an empty result still gets a real
              // buffer.
              const buffer = _malloc(result.length + 1);
              HEAPU8.set(result, buffer);
              // Turns a byte address into an index of 32-bit words: address 1024 is word 256.
              HEAPU32[out >> 2] = buffer;
              return result.length;
          }
          catch (e)
          {
              return -1;
          }
      });

EM_JS(int, CwCryptoBridgeLoaded, (), { return typeof globalThis.CrumbleworksCrypto == 'object' ? 1 : 0; });

std::optional<std::string> Call(Operation operation, const unsigned char* key, const unsigned char* iv,
                                std::string_view data)
{
    unsigned char* out = nullptr;
    const int length = CwCryptoCall(operation, key, iv, reinterpret_cast<const unsigned char*>(data.data()),
                                    static_cast<int>(data.size()), &out);
    if (length < 0)
    {
        // On failure `out` was never written, so there is nothing to free.
        return std::nullopt;
    }
    // Built with an explicit length, because the result may contain zero bytes. A length of 0
    // gives an empty string, which is distinct from nullopt.
    std::string result(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length));
    std::free(out);
    return result;
}

} // namespace

namespace platform
{

bool WebCrypto::Available()
{
    return CwCryptoBridgeLoaded() != 0;
}

std::optional<ICrypto::Block> WebCrypto::Md5(std::string_view bytes) const
{
    const std::optional<std::string> digest = Call(Md5Digest, nullptr, nullptr, bytes);
    // The size check guards the fixed-size copy below.
    if (!digest || digest->size() != 16)
    {
        return std::nullopt;
    }
    Block block{};
    std::memcpy(block.data(), digest->data(), block.size());
    return block;
}

std::optional<std::string> WebCrypto::EncryptAes128Cbc(const Block& key, const Block& iv,
                                                       std::string_view plaintext) const
{
    return Call(Encrypt, key.data(), iv.data(), plaintext);
}

std::optional<std::string> WebCrypto::DecryptAes128Cbc(const Block& key, const Block& iv,
                                                       std::string_view ciphertext) const
{
    // CBC ciphertext consists of whole 16-byte blocks: 32 bytes go on to the bridge, 20 or 0 are
    // refused here.
    if (ciphertext.empty() || ciphertext.size() % 16 != 0)
    {
        return std::nullopt;
    }
    return Call(Decrypt, key.data(), iv.data(), ciphertext);
}

std::string WebCrypto::Base64Encode(std::string_view bytes) const
{
    // The return type has no room for failure, so a failed call yields an empty string, just as an
    // empty input may.
    return Call(Encode, nullptr, nullptr, bytes).value_or(std::string());
}

std::optional<std::string> WebCrypto::Base64Decode(std::string_view text) const
{
    return Call(Decode, nullptr, nullptr, text);
}

} // namespace platform
