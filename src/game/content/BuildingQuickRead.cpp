/*
 * Scans the JSON text of a building with a small cursor class and fills a description as the
 * tokens go by. QuickReadBuilding and ReadPiece give Scanner::Object a callback; for each key it
 * reads the value through the same scanner and answers with the field's number, or Failed. A false
 * from any reader travels straight up and ends the whole read, so half-filled values below never
 * reach the caller. The limits on values repeat those of ParseBuilding, so a change to one side
 * has to be made on the other.
 */
#include "game/content/BuildingQuickRead.h"

#include "game/content/BuildingFile.h"
#include "game/content/ContentJson.h"

// The browser build's C++ library has no std::from_chars for doubles.
#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace game
{

namespace
{

// JSON digits are plain ASCII, so this avoids std::isdigit, which is undefined for negative char
// values.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A cursor over the text. Every reader skips the blanks before its token and
// returns false, leaving the rest unread, when the token is not what it wants.
class Scanner
{
public:
    // Only pointers are kept: the text must outlive the scanner and the string views it hands out.
    explicit Scanner(std::string_view text) : m_At(text.data()), m_End(text.data() + text.size()) {}

    // A miss consumes nothing but blanks, so a caller can try one character and then another, as
    // Floats does with ']' before its first number.
    bool Take(char c)
    {
        SkipBlanks();
        if (m_At != m_End && *m_At == c)
        {
            ++m_At;
            return true;
        }
        return false;
    }

    // Lets the caller refuse text left over after the closing brace.
    bool AtEnd()
    {
        SkipBlanks();
        return m_At == m_End;
    }

    // A string of printable ASCII without escapes (anything else is left to
    // the full reader, which decodes and checks it).
    bool String(std::string_view& out)
    {
        if (!Take('"'))
        {
            return false;
        }
        const char* start = m_At;
        while (m_At != m_End && *m_At != '"')
        {
            const auto c = static_cast<unsigned char>(*m_At);
            // JSON forbids raw control characters, bytes from 0x80 up need checking as UTF-8, and
            // a backslash would make the value differ from the raw text that `out` points at.
            if (c < 0x20 || c >= 0x80 || c == '\\')
            {
                return false;
            }
            ++m_At;
        }
        if (m_At == m_End)
        {
            return false;
        }
        // A view into the scanned text, without a copy; callers that keep the string assign it to
        // a std::string.
        out = std::string_view(start, static_cast<std::size_t>(m_At - start));
        ++m_At;
        return true;
    }

    bool Bool(bool& out)
    {
        SkipBlanks();
        for (const bool value : {true, false})
        {
            const std::string_view word = value ? "true" : "false";
            // The length is compared first so the view never reaches past the end. For "trueish"
            // the word is taken, and the leftover "ish" then fails where a comma or brace is due.
            if (static_cast<std::size_t>(m_End - m_At) >= word.size() &&
                std::string_view(m_At, word.size()) == word)
            {
                m_At += word.size();
                out = value;
                return true;
            }
        }
        return false;
    }

    // A JSON number, with the value the JSON library gives it: a number written
    // whole is an integer there (so "-0" is 0), any other the nearest double.
    // `whole` says which it was.
    bool Number(double& out, bool& whole)
    {
        SkipBlanks();
        const char* const start = m_At;
        // A trial cursor: it checks the JSON grammar first, and m_At moves only once the value has
        // been converted.
        const char* p = m_At;
        if (p != m_End && *p == '-')
        {
            ++p;
        }
        if (p == m_End || !IsDigit(*p))
        {
            return false;
        }
        // A leading zero stands alone in JSON. In "07" the number ends after the 0, and the 7
        // makes the caller's next Take fail.
        if (*p == '0')
        {
            ++p;
        }
        else
        {
            p = Digits(p);
        }
        whole = true;
        if (p != m_End && *p == '.')
        {
            // The point needs a digit after it, so "1." is refused.
            if (++p == m_End || !IsDigit(*p))
            {
                return false;
            }
            p = Digits(p);
            whole = false;
        }
        if (p != m_End && (*p == 'e' || *p == 'E'))
        {
            if (++p != m_End && (*p == '+' || *p == '-'))
            {
                ++p;
            }
            if (p == m_End || !IsDigit(*p))
            {
                return false;
            }
            p = Digits(p);
            // "1e3" counts as not whole although its value is 1000, which is why ReadOrder refuses
            // it as an index.
            whole = false;
        }
        if (whole && *start == '-')
        {
            std::int64_t value = 0;
            if (const auto [end, error] = std::from_chars(start, p, value); error != std::errc() || end != p)
            {
                return false; // beyond 64 bits: the full reader's business
            }
            out = static_cast<double>(value);
        }
        else if (whole)
        {
            // Numbers without a sign get the unsigned type, which reaches 18446744073709551615,
            // about twice as far as the signed one.
            std::uint64_t value = 0;
            if (const auto [end, error] = std::from_chars(start, p, value); error != std::errc() || end != p)
            {
                return false;
            }
            out = static_cast<double>(value);
        }
        else if (!ShortDecimal(start, p, out))
        {
            // Reached by numbers with an exponent or more than 15 digits, which need the full
            // correctly rounded conversion.
            if (const auto [end, error] = fast_float::from_chars(start, p, out);
                error != std::errc() || end != p || !std::isfinite(out))
            {
                return false; // out of double's range
            }
        }
        m_At = p;
        return true;
    }

    // The value of a decimal like "-1.25" (no exponent) of at most 15 digits:
    // the digits and the power of ten are exact doubles, so one division
    // rounds as the full conversion does. False for any other text.
    static bool ShortDecimal(const char* start, const char* end, double& out)
    {
        // At most 15 digits are counted, so the number of decimals never runs past the end of this
        // table.
        static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const bool negative = *start == '-';
        std::uint64_t digits = 0;
        int count = 0;
        int fraction = -1; // digits after the point; -1 before it
        // For "-1.25" the loop skips the sign and ends with digits 125 and fraction 2; 125 / 100
        // is 1.25, negated at the end.
        for (const char* c = negative ? start + 1 : start; c != end; ++c)
        {
            if (*c == '.')
            {
                fraction = 0;
                continue;
            }
            // Leading zeros count as well, so "0.25" has three digits. The largest value let
            // through, 999999999999999, is below 2^53 and so exact.
            if (!IsDigit(*c) || ++count > 15)
            {
                return false; // an exponent, or more digits than a double holds exactly
            }
            digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
            fraction += fraction >= 0 ? 1 : 0;
        }
        const double value = static_cast<double>(digits) / PowersOfTen[fraction < 0 ? 0 : fraction];
        // Negating the finished double keeps the sign of "-0.0", which the integer digits could
        // not carry.
        out = negative ? -value : value;
        return true;
    }

    // A number as the content readers take one: in float's range.
    bool Float(float& out)
    {
        double value = 0.0;
        bool whole = false;
        // Checked while still a double, because converting a value outside float's range is
        // undefined. 1e39 is a fine double but is refused here.
        if (!Number(value, whole) ||
            !(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
        {
            return false;
        }
        out = static_cast<float>(value);
        return true;
    }

    // [a, b, ...] of minCount to maxCount floats.
    bool Floats(float* out, std::size_t minCount, std::size_t maxCount, std::size_t& count)
    {
        count = 0;
        if (!Take('['))
        {
            return false;
        }
        if (Take(']'))
        {
            return minCount == 0;
        }
        do
        {
            // The count is tested before the write, so a number too many ends the read instead of
            // running over the caller's array. After a trailing comma, Float meets ']' and fails.
            if (count == maxCount || !Float(out[count]))
            {
                return false;
            }
            ++count;
        } while (Take(','));
        return Take(']') && count >= minCount;
    }

    bool Vec3(glm::vec3& out)
    {
        // Read into a local array first, so `out` is untouched when a number is missing or bad.
        float n[3];
        std::size_t count = 0;
        if (!Floats(n, 3, 3, count))
        {
            return false;
        }
        out = glm::vec3(n[0], n[1], n[2]);
        return true;
    }

    bool Rotation(glm::quat& out)
    {
        float n[4];
        std::size_t count = 0;
        // Four zeros have no length to normalise, so they are refused. The numbers come in file
        // order, x, y, z, w.
        if (!Floats(n, 4, 4, count) || (n[0] == 0 && n[1] == 0 && n[2] == 0 && n[3] == 0))
        {
            return false;
        }
        out = content::NormalizedRotation(n);
        return true;
    }

    bool Color(glm::vec4& out)
    {
        // Alpha starts at 1, so [0.7, 0.25, 0.2] becomes an opaque colour. The range check covers
        // all four values, given or not.
        float n[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        std::size_t count = 0;
        if (!Floats(n, 3, 4, count) || !std::all_of(n, n + 4, [](float c) { return c >= 0.0f && c <= 1.0f; }))
        {
            return false;
        }
        out = glm::vec4(n[0], n[1], n[2], n[3]);
        return true;
    }

    // {"key": value, ...}: `field(key)` reads each value and says whether it
    // took it; a key seen twice ends the read (the JSON library keeps the last).
    template <class Field>
    bool Object(Field field)
    {
        if (!Take('{'))
        {
            return false;
        }
        if (Take('}'))
        {
            return true;
        }
        // One bit for each field number: number 2 sets the value 4, and meeting it again finds
        // that bit set. Numbers must stay below 32.
        std::uint32_t seen = 0;
        do
        {
            std::string_view key;
            if (!String(key) || !Take(':'))
            {
                return false;
            }
            // The value is read before the duplicate test, so a repeated key has already
            // overwritten the first value by then; the failed read discards both.
            const int index = field(key);
            if (index < 0 || (seen & (1u << index)) != 0)
            {
                return false;
            }
            seen |= 1u << index;
        } while (Take(','));
        return Take('}');
    }

private:
    void SkipBlanks()
    {
        // These four are the only blanks JSON allows; std::isspace would also let form feeds and
        // vertical tabs through.
        while (m_At != m_End && (*m_At == ' ' || *m_At == '\n' || *m_At == '\r' || *m_At == '\t'))
        {
            ++m_At;
        }
    }
    // Stops at the first character that is not a digit. Number has checked that at least one digit
    // is there before it calls this.
    const char* Digits(const char* p) const
    {
        while (p != m_End && IsDigit(*p))
        {
            ++p;
        }
        return p;
    }

    // The unread text runs from m_At up to m_End. It need not end in a null character, so compare
    // with m_End before looking at a character.
    const char* m_At;
    const char* m_End;
};

// The fields' numbers for Object's duplicate check; -1 after a failed read.
constexpr int Failed = -1;

// Name, Position and ScaleInHands must be present, and a flag records each; the other fields keep
// the description's defaults when missing.
bool ReadPiece(Scanner& in, PieceDescription& piece)
{
    bool named = false;
    bool placed = false;
    bool carried = false;
    // The numbers returned must differ within this object, but may repeat those of
    // QuickReadBuilding, because each Object call keeps its own record of keys seen.
    const bool read = in.Object(
        [&](std::string_view key)
        {
            std::string_view text;
            if (key == "Name")
            {
                named = in.String(text);
                piece.Name = text;
                return named ? 0 : Failed;
            }
            if (key == "Active")
            {
                return in.Bool(piece.Active) ? 1 : Failed;
            }
            if (key == "Position")
            {
                // A reference, so the comparison after && sees the values Vec3 has just stored.
                const glm::vec3& p = piece.Position;
                placed = in.Vec3(piece.Position) &&
                         std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}) <= MaxPieceOffset;
                return placed ? 2 : Failed;
            }
            if (key == "Rotation")
            {
                return in.Rotation(piece.Rotation) ? 3 : Failed;
            }
            if (key == "Scale")
            {
                return in.Vec3(piece.Scale) ? 4 : Failed;
            }
            if (key == "Shape")
            {
                return in.String(text) && ParseShape(text, piece.Shape) ? 5 : Failed;
            }
            if (key == "Color")
            {
                return in.Color(piece.Color) ? 6 : Failed;
            }
            if (key == "ScaleInHands")
            {
                carried = in.Float(piece.ScaleInHands) && piece.ScaleInHands > 0.0f;
                return carried ? 7 : Failed;
            }
            // An unknown key ends the read, where ParseBuilding would report it.
            return Failed;
        });
    return read && named && placed && carried;
}

bool ReadPieces(Scanner& in, std::vector<PieceDescription>& pieces)
{
    // Finding ']' straight after '[' means an empty list.
    if (!in.Take('[') || in.Take(']'))
    {
        return false; // the list must hold pieces
    }
    do
    {
        // Each piece is built in place at the end of the list, so a failed one stays there; the
        // whole list is then thrown away.
        if (!ReadPiece(in, pieces.emplace_back()))
        {
            return false;
        }
    } while (in.Take(','));
    return in.Take(']');
}

// Checks only the form and the range of int. TakingOrder may come before Pieces in the file, so
// the piece count may not be known yet.
bool ReadOrder(Scanner& in, std::vector<int>& order)
{
    if (!in.Take('[') || in.Take(']'))
    {
        return false;
    }
    do
    {
        double value = 0.0;
        bool whole = false;
        // A double holds every int exactly, so neither the comparison nor the cast below loses
        // anything.
        if (!in.Number(value, whole) || !whole || value < 0.0 || value > std::numeric_limits<int>::max())
        {
            return false;
        }
        order.push_back(static_cast<int>(value));
    } while (in.Take(','));
    return in.Take(']');
}

// Every index names a piece, once.
bool OrderFits(const std::vector<int>& order, std::size_t pieces)
{
    std::vector<bool> seen(pieces, false);
    for (const int index : order)
    {
        // A negative index would turn into a huge unsigned value and fail the first test. With 4
        // pieces, [3, 0, 3] fails at the second 3, whose mark is already set.
        if (static_cast<std::size_t>(index) >= pieces || seen[static_cast<std::size_t>(index)])
        {
            return false;
        }
        seen[static_cast<std::size_t>(index)] = true;
    }
    return true;
}

} // namespace

bool QuickReadBuilding(std::string_view text, BuildingDescription& out)
{
    Scanner in(text);
    // Filled in place of `out`, which changes only through the move at the end.
    BuildingDescription building;
    bool named = false;
    bool hasPieces = false;
    bool hasOrder = false;
    const bool read = in.Object(
        [&](std::string_view key)
        {
            std::string_view name;
            if (key == "Name")
            {
                named = in.String(name);
                building.Name = name;
                return named ? 0 : Failed;
            }
            if (key == "Position")
            {
                return in.Vec3(building.Position) ? 1 : Failed;
            }
            if (key == "Rotation")
            {
                return in.Rotation(building.Rotation) ? 2 : Failed;
            }
            if (key == "Scale")
            {
                return in.Vec3(building.Scale) ? 3 : Failed;
            }
            if (key == "Pieces")
            {
                hasPieces = ReadPieces(in, building.Pieces);
                return hasPieces ? 4 : Failed;
            }
            if (key == "TakingOrder")
            {
                hasOrder = ReadOrder(in, building.TakingOrder);
                return hasOrder ? 5 : Failed;
            }
            return Failed;
        });
    // The order is compared with the pieces last, when both lists are complete whichever came
    // first. Position, Rotation and Scale are optional, so they have no flag here.
    if (!read || !in.AtEnd() || !named || !hasPieces || !hasOrder ||
        !OrderFits(building.TakingOrder, building.Pieces.size()))
    {
        return false;
    }
    out = std::move(building);
    return true;
}

} // namespace game
