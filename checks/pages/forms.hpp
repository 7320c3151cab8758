// The check forms of a check run and the fields of their page images.
//
// A page image is one fixed-width run of text fields that the print library places on the
// form of the same id: two identical remittance stubs and one check face.
//
//   FORM     LAYOUT  LENGTH  ORDER                        STUB LINES
//   MCRVSN   6       2,769   stub 1 (1,021), face (727),  12 of 75 characters
//                            stub 2 (1,021)
//   MCRVN2   8       2,349   the same order, stubs of     6 of 115 characters
//                            811
//   BLNCHK3  9       2,963   stub 1 (1,121), stub 2       10 of 100 characters
//                            (1,121), face (721)
//
// The print library's page block of a form carries the page image and two arrays of the
// form's per-field words: 178 for MCRVSN, 118 for MCRVN2, 171 for BLNCHK3.
//
// Stub of MCRVSN and MCRVN2, offsets from its start (L = the stub table's length):
//   +0 vendor number (6), +6 payee name (35), +41 check date (8), +49 check number (6),
//   +55 stub lines (L), +55+L community line (50), +105+L check amount (16).
// Stub of BLNCHK3: +0 community line (50), +50 payee name (35), +85 check date (8),
//   +93 check amount (16), +109 check number (6), +115 vendor number (6), +121 stub lines.
// Face of MCRVSN and MCRVN2: +0 bank line 1 (30), +30 routing fraction (16), +46 bank line 2
//   (30), +76 community line (50), +126 line under it (35), +161 check number (6), +167 check
//   date (8), +175 vendor number (6), +181 street line (35), +216 city line (35), +251 amount
//   (17), +268 words line 1 (75), +343 words line 2 (75), +418 void-after notice (30), +448
//   words line 3 (75), +523 payee name (35), +558 +593 +628 payee address (35 each), +663 MICR
//   line (64).
// Face of BLNCHK3: +0 check number (6), +6 bank line 1 (30), +36 community line (50), +86 bank
//   line 2 (30), +116 line under the community line (35), +151 street line (35), +186 city
//   line (35), +221 check date (8), +229 routing fraction (16), +245 words line 1 (75), +320
//   amount (17), +337 words line 2 (75), +412 words line 3 (75), +487 void-after notice (30),
//   +517 payee name (35), +552 +587 +622 payee address (35 each), +657 MICR line (64).
#pragma once

#include "records/field.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vuro::checks {

using records::Field;

// The amount field of a face that pays nothing: a zero check, a continuation page, a sample.
inline constexpr std::string_view k_void_amount = "*** VOID VOID ***";

struct StubFields {
    Field vendor_number;
    Field payee_name;
    Field check_date;
    Field check_number;
    Field community_line; // the stub community line and the 20 positions after it
    Field amount;
    Field lines; // the stub table: lines_per_stub lines of line_length
};

struct FaceFields {
    Field bank_line_1;
    Field routing_fraction;
    Field bank_line_2;
    Field community_line; // the face community line and the 20 positions after it
    Field community_line_2;
    Field check_number;
    Field check_date;
    std::optional<Field> vendor_number; // not on blank check stock
    Field street_line;
    Field city_line;
    Field amount; // the amount (16) and a blank, or "*** VOID VOID ***"
    std::array<Field, 3> words;
    Field void_after;
    Field payee_name;
    std::array<Field, 3> payee_address;
    Field micr_line;
};

// The columns of a stub line.
enum class StubColumn : std::uint8_t {
    voucher_number = 0,
    invoice_reference = 1,
    stub_date = 2,
    description = 3,
    invoice_amount = 4,
    net_amount = 5, // amount paid less discount
    discount = 6,
    pay_amount = 7,
};

struct StubColumnSpec {
    StubColumn column;
    std::size_t offset;
    std::size_t width;
    std::string_view picture = {}; // amount columns: the edit picture
};

// What the sample check shows where the forms differ.
struct SampleSpec {
    std::string_view routing_fraction;
    std::string_view stub_amount;
    bool face_community_block; // "X" in the face's community block
    bool words_line_3;         // "X" in the third words line
    bool stub_lines;           // sample stub lines on both stubs
};

struct FormSpec {
    std::string_view form_id;
    char layout_code;
    std::size_t page_length;
    std::size_t line_length;
    std::size_t lines_per_stub;
    std::span<const StubColumnSpec> line_columns;
    std::array<StubFields, 2> stubs;
    FaceFields face;
    bool micr_needs_segments;            // no MICR line unless routing and third segment are set
    bool continuation_stub_check_number; // continuation pages keep the stubs' check number
    SampleSpec sample;
    std::size_t field_words; // the print library's per-field words after the page image
};

// The form of layout code "6" (MCRVSN), "8" (MCRVN2) or "9" (BLNCHK3); throws
// std::invalid_argument for any other code.
const FormSpec& form_for_layout(char layout_code);
std::span<const FormSpec> check_forms();

// Every field of a form's page with the part it belongs to ("stub1", "stub2", "face"), in
// offset order; they tile the page.
struct PageField {
    std::string_view part;
    Field field;
};
std::vector<PageField> page_fields(const FormSpec& form);

} // namespace vuro::checks
