/*
 * Formats a scaled integer by an edit picture. shape_of first checks the whole picture and counts
 * its digit positions; edit_number then brings the value to the picture's decimals, spells it out
 * with one digit for each position, and walks the picture again to place digits, fill and
 * punctuation. The result is as long as the picture.
 */
#include "records/edit.hpp"

#include "records/codec.hpp"

#include <stdexcept>

namespace vuro::records {

namespace {

bool is_digit_position(char c) {
    return c == '9' || c == 'Z' || c == '*';
}

struct PictureShape {
    unsigned integer_digits = 0;
    unsigned fraction_digits = 0;
    bool has_nine = false;
    bool asterisk_fill = false;
};

// Digit positions count as fraction once the point is passed: "ZZ,ZZ9.99-" has 5 integer and 2
// fraction digits.
PictureShape shape_of(std::string_view picture) {
    PictureShape shape;
    bool after_point = false;
    for (char c : picture) {
        if (is_digit_position(c)) {
            (after_point ? shape.fraction_digits : shape.integer_digits)++;
            shape.has_nine |= c == '9';
            shape.asterisk_fill |= c == '*';
        } else if (c == '.') {
            if (after_point)
                throw std::invalid_argument("edit picture with two points");
            after_point = true;
        } else if (c != ',' && c != 'B' && c != '-') {
            throw std::invalid_argument("edit picture character '" + std::string(1, c) + "'");
        }
    }
    if (shape.integer_digits + shape.fraction_digits > 18)
        throw std::invalid_argument("edit picture wider than 18 digits");
    return shape;
}

} // namespace

std::string edit_number(std::string_view picture, std::int64_t scaled_value, unsigned decimals) {
    const PictureShape shape = shape_of(picture);
    std::uint64_t magnitude = scaled_value < 0 ? 0 - static_cast<std::uint64_t>(scaled_value)
                                               : static_cast<std::uint64_t>(scaled_value);
    // Surplus decimals are cut off, not rounded: 12345 with 3 decimals becomes 1234 for a picture
    // with 2.
    if (decimals > shape.fraction_digits)
        magnitude /= power_of_ten(decimals - shape.fraction_digits);
    else
        magnitude *= power_of_ten(shape.fraction_digits - decimals);
    // High-order digits without a position are lost: 1234567 in "ZZ9" shows as 567.
    magnitude %= power_of_ten(shape.integer_digits + shape.fraction_digits);

    std::string digits(shape.integer_digits + shape.fraction_digits, '0');
    for (std::size_t i = digits.size(); i-- > 0; magnitude /= 10)
        digits[i] = static_cast<char>('0' + magnitude % 10);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    // Taken after scaling and cutting, so a negative value that shows as zero gets no minus.
    const bool negative = scaled_value < 0 && !zero;
    const char fill = shape.asterisk_fill ? '*' : ' ';

    // Without a '9' a zero shows no digits: "ZZ.ZZ" gives five spaces, while "**.**" keeps its
    // point.
    if (zero && !shape.has_nine) {
        std::string out(picture.size(), fill);
        if (shape.asterisk_fill)
            for (std::size_t i = 0; i < picture.size(); ++i)
                if (picture[i] == '.')
                    out[i] = '.';
        return out;
    }

    std::string out;
    out.reserve(picture.size());
    std::size_t next_digit = 0;
    // True until the first nonzero digit, a '9' or the point; a comma before that becomes fill.
    // -12345 with 2 decimals in "ZZ,ZZ9.99-" gives "   123.45-".
    bool suppressing = true;
    for (char c : picture) {
        if (is_digit_position(c)) {
            char d = digits[next_digit++];
            if (c != '9' && suppressing && d == '0') {
                out += c == '*' ? '*' : ' ';
            } else {
                suppressing = false;
                out += d;
            }
        } else if (c == ',' || c == 'B') {
            out += suppressing ? fill : (c == ',' ? ',' : ' ');
        } else if (c == '.') {
            // Zeros after the point are significant, so 5 with 2 decimals in "ZZ.ZZ" gives "
            // .05".
            suppressing = false;
            out += '.';
        } else { // '-'
            out += negative ? '-' : ' ';
        }
    }
    return out;
}

} // namespace vuro::records
