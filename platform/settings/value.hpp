// A value of the settings store: a string or a 32-bit number, as the registry keeps them.
#pragma once

#include <cstdint>
#include <string>

namespace vuro::settings {

// The registry's type codes: REG_SZ and REG_DWORD.
enum class ValueType : std::uint8_t { string = 1, number = 4 };

struct Value {
    ValueType type = ValueType::string;
    std::string text;         // a string value
    std::uint32_t number = 0; // a number value

    static Value of_text(std::string text) { return {ValueType::string, std::move(text), 0}; }
    static Value of_number(std::uint32_t number) { return {ValueType::number, {}, number}; }
    friend bool operator==(const Value&, const Value&) = default;
};

// Key and value names are compared without regard to letter case, as the registry does.
bool same_name(std::string_view a, std::string_view b);

} // namespace vuro::settings
