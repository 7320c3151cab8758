// The fonts an add-on may bring, with the value each one gets in the machine's fonts lists.
#pragma once

#include <optional>
#include <string_view>

namespace vuro::installer {

struct KnownFont {
    std::string_view file;  // the member's file name in capitals
    std::string_view value; // the value's name in the fonts lists
    std::string_view data;  // the value's data
};

inline constexpr KnownFont k_known_fonts[] = {
    {"ADVOCR-A.TTF", "AdvOCR-A (TrueType)", "ADVOCR-A.TTF"},
    {"BAR39.TTF", "Abri Barcode39 (TrueType)", "BAR39.TTF"},
    {"BAR39A.TTF", "Abri Barcode39a (TrueType)", "BAR39A.TTF"},
    {"BAR39W.TTF", "Abri Barcode39W (TrueType)", "BAR39W.TTF"},
    {"BAR39WA.TTF", "Abri Barcode39Wa (TrueType)", "BAR39WA.TTF"},
    {"MICR.TTF", "MICR (TrueType)", "Micr.ttf"},
    {"MICR-N2.TTF", "MICRN2 (TrueType)", "micr-N2.ttf"},
};

// The table's entry for a member's file name, compared in capitals.
std::optional<KnownFont> known_font(std::string_view file_name);

// True for a file name that ends as font files do (.TTF, .OTF, .TTC, .FON, .PFB), in any case.
bool looks_like_font(std::string_view file_name);

} // namespace vuro::installer
