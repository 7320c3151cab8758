/*
 * Describes the three check forms as constant tables and looks them up by layout code. Each form
 * is composed from offsets relative to a stub or a face, which stub_at and face_at turn into
 * absolute page positions with fixed field widths. The resulting fields cover each page without
 * gaps or overlaps, so a change of one width or offset moves what follows it. page_fields flattens
 * a form into a list in page order.
 */
#include "checks/pages/forms.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vuro::checks {

namespace {

constexpr Field at(std::string_view name, std::size_t offset, std::size_t width) {
    return Field{name, offset, width};
}

// Offsets of a stub's fields from the start of the stub.
struct StubOffsets {
    std::size_t vendor_number, payee_name, check_date, check_number, community_line, amount, lines;
};

// Only the width of the lines area differs between forms. It must equal line width times line
// count: 75 x 12 = 900, 115 x 6 = 690 and 100 x 10 = 1000.
constexpr StubFields stub_at(std::size_t s, const StubOffsets& o, std::size_t lines_width) {
    return {
        at("vendor_number", s + o.vendor_number, 6),    at("payee_name", s + o.payee_name, 35),
        at("check_date", s + o.check_date, 8),          at("check_number", s + o.check_number, 6),
        at("community_line", s + o.community_line, 50), at("amount", s + o.amount, 16),
        at("lines", s + o.lines, lines_width)};
}

// Offsets of a face's fields from the start of the face; the payee address lines follow
// one another.
struct FaceOffsets {
    std::size_t bank_line_1, routing_fraction, bank_line_2, community_line, community_line_2,
        check_number, check_date;
    // Empty for a face that has no vendor number; put_face_common then skips it.
    std::optional<std::size_t> vendor_number;
    std::size_t street_line, city_line, amount, words_1, words_2, words_3, void_after, payee_name,
        payee_address, micr_line;
};

// The three address lines lie 35 apart, so a payee_address of 558 gives 558, 593 and 628, and the
// MICR line follows at 663.
constexpr FaceFields face_at(std::size_t f, const FaceOffsets& o) {
    return {at("bank_line_1", f + o.bank_line_1, 30),
            at("routing_fraction", f + o.routing_fraction, 16),
            at("bank_line_2", f + o.bank_line_2, 30),
            at("community_line", f + o.community_line, 50),
            at("community_line_2", f + o.community_line_2, 35),
            at("check_number", f + o.check_number, 6),
            at("check_date", f + o.check_date, 8),
            o.vendor_number ? std::optional(at("vendor_number", f + *o.vendor_number, 6))
                            : std::nullopt,
            at("street_line", f + o.street_line, 35),
            at("city_line", f + o.city_line, 35),
            at("amount", f + o.amount, 17),
            {at("words_1", f + o.words_1, 75), at("words_2", f + o.words_2, 75),
             at("words_3", f + o.words_3, 75)},
            at("void_after", f + o.void_after, 30),
            at("payee_name", f + o.payee_name, 35),
            {at("payee_address_1", f + o.payee_address, 35),
             at("payee_address_2", f + o.payee_address + 35, 35),
             at("payee_address_3", f + o.payee_address + 70, 35)},
            at("micr_line", f + o.micr_line, 64)};
}

// Values stand in member order, not page order. Here the lines area starts at 55 and takes 900, so
// the community line is at 955, the amount at 1005, and the stub ends at 1021, where the face
// begins.
constexpr StubOffsets k_mcrvsn_stub{0, 6, 41, 49, 955, 1005, 55};
constexpr StubOffsets k_mcrvn2_stub{0, 6, 41, 49, 745, 795, 55};
// In this stub the community line comes first and the lines area last: 121 + 1000 = 1121, the
// start of the second stub.
constexpr StubOffsets k_blnchk3_stub{115, 50, 85, 109, 0, 93, 121};
// The void-after notice at 418 lies between the second words line (343) and the third (448), so
// the words lines are not contiguous.
constexpr FaceOffsets k_mcr_face{0,   30,  46,  76,  126, 161, 167, 175, 181,
                                 216, 251, 268, 343, 448, 418, 523, 558, 663};
// Here the amount at 320 separates the first words line (245) from the second (337).
constexpr FaceOffsets k_blank_stock_face{6,   229, 86,  36,  116, 0,   221, std::nullopt, 151,
                                         186, 320, 245, 337, 412, 487, 517, 552,          657};

// Amount edits of the stub lines; the trailing "-" prints as "c" on the page.
constexpr std::string_view k_edit_9_digits = "ZZZ,ZZZ,ZZZ.99-"; // 15
constexpr std::string_view k_edit_8_digits = "ZZ,ZZZ,ZZZ.99-";  // 14
// Holds nine integer digits in 14 characters by having a single comma: 1234567.89 prints as
// 1234,567.89.
constexpr std::string_view k_edit_wide = "ZZZZZZ,ZZZ.99-";      // 14

// The line of MCRVN2; MCRVSN's is the same without the description.
constexpr StubColumnSpec k_mcrvn2_line[] = {
    {StubColumn::voucher_number, 0, 6},
    {StubColumn::invoice_reference, 6, 15},
    {StubColumn::stub_date, 21, 8},
    {StubColumn::invoice_amount, 29, 15, k_edit_9_digits},
    {StubColumn::net_amount, 44, 14, k_edit_8_digits},
    {StubColumn::discount, 60, 15, k_edit_9_digits},
    {StubColumn::description, 75, 25},
};
// Takes the first six entries, so the description must stay last in the array above. The sixth
// column ends at 60 + 15 = 75, the full line width of this form.
constexpr std::span<const StubColumnSpec> k_mcrvsn_line(k_mcrvn2_line, 6);

// The amount columns leave blanks at 68 and at 83 to 84, which keep neighbouring amounts apart.
constexpr StubColumnSpec k_blnchk3_line[] = {
    {StubColumn::voucher_number, 0, 6},
    {StubColumn::stub_date, 6, 8},
    {StubColumn::invoice_reference, 14, 15},
    {StubColumn::description, 29, 25},
    {StubColumn::invoice_amount, 54, 14, k_edit_wide},
    {StubColumn::discount, 69, 14, k_edit_wide},
    {StubColumn::pay_amount, 85, 14, k_edit_wide},
};

constexpr SampleSpec k_mcr_sample{"99-9999/9999 999", "9,999,999,999.99", false, false, true};
constexpr SampleSpec k_blank_stock_sample{"XXXXXXXXXXXXXXXX", "9999999999999999", true, true,
                                          false};

// Entries are filled by position and their numbers depend on each other. For MCRVSN the second
// stub starts at 1748, where the face's MICR line ends (1021 + 663 + 64), and the page length is
// 1748 + 1005 + 16 = 2769.
const FormSpec k_forms[] = {
    {"MCRVSN",
     '6',
     2769,
     75,
     12,
     k_mcrvsn_line,
     {stub_at(0, k_mcrvsn_stub, 900), stub_at(1748, k_mcrvsn_stub, 900)},
     face_at(1021, k_mcr_face),
     false,
     false,
     k_mcr_sample,
     178},
    {"MCRVN2",
     '8',
     2349,
     115,
     6,
     k_mcrvn2_line,
     {stub_at(0, k_mcrvn2_stub, 690), stub_at(1538, k_mcrvn2_stub, 690)},
     face_at(811, k_mcr_face),
     false,
     false,
     k_mcr_sample,
     118},
    {"BLNCHK3",
     '9',
     2963,
     100,
     10,
     k_blnchk3_line,
     {stub_at(0, k_blnchk3_stub, 1000), stub_at(1121, k_blnchk3_stub, 1000)},
     face_at(2242, k_blank_stock_face),
     true,
     true,
     k_blank_stock_sample,
     171},
};

} // namespace

std::span<const FormSpec> check_forms() {
    return k_forms;
}

// The reference points into the static table and stays valid, which CheckPages relies on. An
// unknown code throws instead of falling back to a default form.
const FormSpec& form_for_layout(char layout_code) {
    for (const FormSpec& form : k_forms)
        if (form.layout_code == layout_code)
            return form;
    throw std::invalid_argument(std::string("no check form for layout code '") + layout_code + "'");
}

std::vector<PageField> page_fields(const FormSpec& form) {
    std::vector<PageField> out;
    for (std::size_t n = 0; n < 2; ++n) {
        const StubFields& s = form.stubs[n];
        std::string_view part = n == 0 ? "stub1" : "stub2";
        for (const Field& f : {s.vendor_number, s.payee_name, s.check_date, s.check_number,
                               s.community_line, s.amount, s.lines})
            out.push_back({part, f});
    }
    const FaceFields& f = form.face;
    for (const Field& field :
         {f.bank_line_1, f.routing_fraction, f.bank_line_2, f.community_line, f.community_line_2,
          f.check_number, f.check_date, f.street_line, f.city_line, f.amount, f.words[0],
          f.words[1], f.words[2], f.void_after, f.payee_name, f.payee_address[0],
          f.payee_address[1], f.payee_address[2], f.micr_line})
        out.push_back({"face", field});
    if (f.vendor_number)
        out.push_back({"face", *f.vendor_number});
    // Sorting puts the fields in page order, including the optional vendor number appended last.
    // No two fields of a form share an offset, so the order is fully determined.
    std::sort(out.begin(), out.end(), [](const PageField& a, const PageField& b) {
        return a.field.offset < b.field.offset;
    });
    return out;
}

} // namespace vuro::checks
