/*
 * Builds and clears the page block, and converts signed words for the block layouts. make writes
 * the length list and then calls reset, which finds the image and arrays through that list, so a
 * block can be cleared for another page without passing its shape again.
 */
#include "platform/print/blocks.hpp"

#include "records/codec.hpp"

#include <algorithm>

namespace vuro::print {

std::int16_t get_word(std::string_view block, const Field& field) {
    // The stored word 0xFFEE (65518) comes back as -18.
    return static_cast<std::int16_t>(records::get_binary(block, field));
}

void put_word(std::span<char> block, const Field& field, std::int16_t value) {
    records::put_binary(block, field, static_cast<std::uint16_t>(value));
}

namespace page_block {

std::vector<char> make(Shape shape, std::string_view id) {
    std::vector<char> block(shape.length(), '\0');
    records::put_binary(block, list_length, k_list_length);
    records::put_binary(block, numeric_length, k_numeric_length);
    records::put_binary(block, text_length, k_text_length);
    records::put_binary(block, numeric_2_length, k_numeric_2_length);
    records::put_binary(block, text_2_length, k_text_2_length);
    records::put_binary(block, image_length, shape.image_length);
    records::put_binary(block, array_length, shape.array_length);
    records::put_binary(block, array_2_length, shape.array_length);
    reset(block, id);
    return block;
}

Shape shape_of(std::string_view block) {
    return {records::get_binary(block, image_length), records::get_binary(block, array_length)};
}

void reset(std::span<char> block, std::string_view id) {
    const Shape shape = shape_of({block.data(), block.size()});
    records::Bytes numbers = records::slice(block, status.offset, k_head_length - status.offset);
    std::fill(numbers.begin(), numbers.end(), '\0');
    // Must follow the zero fill, which covers the id's bytes too.
    records::put_text(block, form_id, id);
    records::Bytes image = records::slice(block, shape.image());
    std::fill(image.begin(), image.end(), ' ');
    // The two arrays adjoin, so one slice covers both: with L = 100 and N = 10, offsets 274 to
    // 293.
    records::Bytes arrays = records::slice(block, shape.array_1().offset, 2 * shape.array_length);
    std::fill(arrays.begin(), arrays.end(), '\0');
}

} // namespace page_block

} // namespace vuro::print
