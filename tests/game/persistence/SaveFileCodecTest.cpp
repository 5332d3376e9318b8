/*
 * Checks the encoding of the save file from two sides. One test saves a real game and takes the
 * file apart with an outside program, comparing the result with the record the save system
 * reports. The other sends texts of chosen lengths through the codec and back, then feeds the
 * Base64 decoder malformed input.
 */
#include "SaveFixture.h"

#include "game/persistence/SaveFileCodec.h"
#include "game/persistence/SavePassphrase.h"
#include "platform/common/AtomicFile.h"

#include <array>
#include <cstdio>
#include <string>

namespace
{

using SaveFileCodecTest = savetest::SaveFixture;

// Runs a shell command; its standard output, or nullopt when it failed.
std::optional<std::string> Shell(const std::string& command)
{
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
    {
        return std::nullopt;
    }
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    // A read may return less than a full buffer, so the loop runs until nothing comes. Appending
    // by count keeps zero bytes, which the decrypted length prefix contains.
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    {
        output.append(buffer.data(), read);
    }
    // pclose waits for the command and gives its exit status, so output from a command that failed
    // is discarded.
    return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

// Single quotes make the shell take spaces and other special characters literally; the path itself
// must contain no single quote.
std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

// The file is what the format says, checked with the openssl command line
// alone: the key and IV are the MD5 of the pass phrase, the text decrypts
// with `openssl enc -d -aes-128-cbc -base64 -A`, and the plaintext is the
// 32-bit little-endian length followed by the compact JSON record.
TEST_F(SaveFileCodecTest, TheFileDecryptsWithTheOpensslCommandLine)
{
    ASSERT_TRUE(Shell("command -v openssl").has_value()) << "the openssl program is missing (scripts/setup)";
    // The largest 64-bit value: a double cannot hold it exactly, so a detour through floating
    // point would show in the JSON below.
    Coins->SetCoins(18'446'744'073'709'551'615ull);
    Levels->Deserialize({{}, {{"Ünterwald", 3, 1, 0}}, 4});
    Save->SaveGame();
    const std::filesystem::path folder = Platform.DataFolder();
    const std::filesystem::path file = folder / "crumbleworks";

    ASSERT_TRUE(platform::WriteFileAtomically(folder / "phrase", game::SavePassphrase()));
    const std::optional<std::string> digest = Shell("openssl dgst -md5 -r " + Quoted(folder / "phrase"));
    // With -r the digest comes first on the line, as 32 hex digits for the 16 bytes of an MD5.
    ASSERT_TRUE(digest && digest->size() >= 32);
    const std::string key = digest->substr(0, 32);
    std::filesystem::remove(folder / "phrase");

    const std::optional<std::string> plain =
        Shell("openssl enc -d -aes-128-cbc -base64 -A -K " + key + " -iv " + key + " -in " + Quoted(file));
    ASSERT_TRUE(plain.has_value()) << "openssl could not decrypt the save file";
    ASSERT_GE(plain->size(), 4u);
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
    {
        // The lowest byte comes first: 2C 01 00 00 gives 44 + 256 = 300. The cast to unsigned char
        // keeps bytes from 0x80 up from being sign-extended into the higher bits.
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>((*plain)[i])) << (8 * i);
    }
    const std::string json = plain->substr(4);
    EXPECT_EQ(length, json.size());
    EXPECT_EQ(json, Save->LastSavedRecord());
    EXPECT_EQ(json.find_first_of(" \n"), std::string::npos) << "compact";
    EXPECT_NE(json.find(R"("CoinsSystem":{"Coins":18446744073709551615})"), std::string::npos) << json;
    EXPECT_NE(json.find("\"WorldName\":\"Ünterwald\""), std::string::npos) << "UTF-8, unescaped";

    const std::string text = Read("crumbleworks");
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos)
        << "one line of standard Base64";
    const std::optional<std::string> ciphertext = Platform.Crypto().Base64Decode(text);
    ASSERT_TRUE(ciphertext.has_value());
    EXPECT_EQ(ciphertext->size() % 16, 0u);
    // Padding fills the last block, or adds a whole one when the text already ends on a boundary:
    // 11 bytes of JSON make 15 and give 16, while 12 make 16 and give 32.
    EXPECT_EQ(ciphertext->size(), (4 + json.size()) / 16 * 16 + 16) << "PKCS#7 always pads";
}

TEST_F(SaveFileCodecTest, RoundTripsAndReadsBase64WithWhiteSpace)
{
    const platform::OpenSslCrypto crypto;
    const game::SaveFileCodec codec(&crypto, game::SavePassphrase());
    // With the 4-byte length prefix these are 6, 19, 16 and 100004 bytes: less than a block, just
    // over one, exactly one, and many.
    for (const std::string& json :
         {std::string("{}"), std::string(15, 'a'), std::string(12, 'b'), std::string(100000, 'c')})
    {
        const std::optional<std::string> text = codec.Encode(json);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(codec.Decode(*text), json);
        std::string spread;
        for (std::size_t i = 0; i < text->size(); ++i)
        {
            spread += (*text)[i];
            // Adds a line break after every 60th character and otherwise a space after each index
            // divisible by 7, so the gaps also fall inside groups of four.
            spread += i % 60 == 59 ? "\r\n" : (i % 7 == 0 ? " " : "");
        }
        EXPECT_EQ(codec.Decode(spread), json);
    }
    EXPECT_EQ(crypto.Base64Decode("QQ="), std::nullopt) << "a length that is not a multiple of 4";
    EXPECT_EQ(crypto.Base64Decode("Q=Q="), std::nullopt) << "padding in the middle";
    // The minus sign belongs to the URL-safe alphabet, not the standard one, so it is refused.
    EXPECT_EQ(crypto.Base64Decode("QQ-="), std::nullopt);
    EXPECT_EQ(crypto.Base64Decode("QUI="), "AB");
    EXPECT_EQ(game::SaveFileCodec(nullptr, "x").Encode("{}"), std::nullopt) << "no crypto, no file";
}

} // namespace
