/*
 * Narrows a JSON number to single precision after checking its range in double; a refused value
 * leaves `out` untouched.
 */
#include "engine/scene/JsonNumber.h"

namespace engine
{

NumberFit ReadFloat(const nlohmann::json& value, float& out)
{
    if (!value.is_number())
    {
        return NumberFit::NotANumber;
    }
    const double number = value.get<double>();
    if (std::isnan(number))
    {
        return NumberFit::NotANumber;
    }
    // The bound is inclusive: the largest float passes, infinity does not.
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max())))
    {
        return NumberFit::TooLarge;
    }
    out = static_cast<float>(number);
    return NumberFit::Fits;
}

} // namespace engine
