/*
 * Builds what the print tests share: a temporary installation, the blocks passed to
 * PrintLibrary::call, and helpers that run tools and read or write picture files. The block makers
 * size each block from its layout constants and fill in named fields, so a test changes only what
 * it is about. Page blocks and form lookups rest on one parsed copy of the shipped form file,
 * while an Installation carries its own copy on disk. place_signatures drives the library through
 * a whole form setup, in the order the calls have to come.
 */
#include "print_fixture.hpp"

#include "platform/print/blocks.hpp"
#include "platform/runtime/spawn.hpp"
#include "records/codec.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace vuro::print::testing {

// The old value is copied before setenv replaces it, since the pointer from getenv may not outlive
// the change. A variable that was not set leaves m_old empty.
ScopedEnv::ScopedEnv(std::string name, const std::string& value) : m_name(std::move(name)) {
    if (const char* old = std::getenv(m_name.c_str()))
        m_old = old;
    ::setenv(m_name.c_str(), value.c_str(), 1);
}

// An unset variable is removed again rather than set to empty text, as code under test may tell
// the two apart. Guards on the same variable must end in reverse order.
ScopedEnv::~ScopedEnv() {
    if (m_old)
        ::setenv(m_name.c_str(), m_old->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

// Parsed on first use and kept until the program ends, so pointers to its forms stay valid across
// tests.
const FormFile& shipped_forms() {
    static const FormFile k_forms = read_form_file(VURO_FORM_FILE);
    return k_forms;
}

Installation::Installation() {
    // Creating the subfolder also creates the install folder above it, which the copy below needs.
    std::filesystem::create_directories(install / "MSIGNED");
    std::filesystem::create_directories(work);
    std::filesystem::copy_file(VURO_FORM_FILE, install / "PRINT.PAN");
}

PrintOptions Installation::options(std::string printer) const {
    PrintOptions options;
    // The install folder is passed as text ending in a slash, unlike the working folder, which is
    // a path.
    options.install_folder = install.string() + "/";
    options.working_folder = work;
    options.printer = std::move(printer);
    return options;
}

// Bytes that no field covers stay zero.
std::vector<char> make_job_block(std::string_view form_file) {
    std::vector<char> block(job_block::k_length, '\0');
    records::put_text(block, job_block::option, "n");
    records::put_text(block, job_block::form_file_name, form_file);
    return block;
}

std::vector<char> make_printer_block(int vertical_offset) {
    std::vector<char> block(printer_block::k_length, '\0');
    records::put_text(block, printer_block::job_text, "A/P Checks");
    records::put_binary(block, printer_block::vertical_offset,
                        static_cast<std::uint64_t>(vertical_offset));
    records::put_text(block, printer_block::option, "p");
    records::put_text(block, printer_block::option_2, "n");
    records::put_text(block, printer_block::dialog, "y");
    return block;
}

// Each head word is written to the field at the same place in the list, so the order of these
// pointers must match k_head_words.
std::vector<char> make_form_block(std::string_view form_id) {
    std::vector<char> block(form_block::k_length, '\0');
    const Field* words[] = {&form_block::list_length, &form_block::numeric_length,
                            &form_block::text_length, &form_block::value_length,
                            &form_block::value_size};
    for (std::size_t i = 0; i < 5; ++i)
        records::put_binary(block, *words[i], form_block::k_head_words[i]);
    records::put_text(block, form_block::form_id, form_id);
    records::put_text(block, form_block::load_option, "y");
    return block;
}

std::vector<char> make_field_block(int field_number) {
    std::vector<char> block(field_block::k_length, '\0');
    const Field* words[] = {&field_block::list_length, &field_block::numeric_length,
                            &field_block::text_length, &field_block::value_length};
    for (std::size_t i = 0; i < 4; ++i)
        records::put_binary(block, *words[i], field_block::k_head_words[i]);
    records::put_binary(block, field_block::number, static_cast<std::uint64_t>(field_number));
    return block;
}

// The path is copied without a length check, so it has to fit between its offset and the end of
// the block. Bytes after it stay zero.
std::vector<char> make_part_block(char action, const std::string& path) {
    std::vector<char> block(part_block::k_length, '\0');
    block[part_block::action.offset] = action;
    std::copy(path.begin(), path.end(), block.begin() + part_block::path.offset);
    return block;
}

// Filled with spaces, where the other blocks start from zeros.
std::vector<char> make_empty_block() {
    return std::vector<char>(empty_block::k_length, ' ');
}

// Takes texts by field name, with "micr" standing for the MICR line. The form id must be a shipped
// one, because the lookup is dereferenced at once.
std::vector<char> make_page_block(std::string_view form_id,
                                  const std::map<std::string, std::string>& texts) {
    const Form& form = *shipped_forms().find(form_id);
    std::vector<char> block = page_block::make({form.page_length, form.field_words}, form_id);
    for (const auto& [name, text] : texts) {
        Field target{"", 0, 0};
        if (name == "micr") {
            target = {"", form.micr->offset, form.micr->width};
        } else {
            for (const TextField& field : form.fields)
                if (field.name == name)
                    target = {"", field.offset, field.width};
        }
        // Width 0 means that no field matched, so a misspelt name stops the test instead of
        // leaving a blank on the page.
        if (target.width == 0)
            throw std::invalid_argument("no field " + name);
        // Form offsets count from the start of the page image, which follows the head in the
        // block. With a head of 10 bytes, offset 5 would be byte 15.
        target.offset += page_block::k_head_length;
        records::put_text(block, target, text);
    }
    return block;
}

// Begins form setup, loads the form, writes an image name into each numbered field, then ends
// setup. A shift other than 0 also moves each field vertically.
void place_signatures(PrintLibrary& library, std::string_view form_id,
                      const std::vector<std::pair<int, std::string>>& images, int shift) {
    std::vector<char> empty = make_empty_block();
    library.call(FunctionCode::begin_form_setup, empty);
    std::vector<char> form = make_form_block(form_id);
    library.call(FunctionCode::load_form, form);
    for (const auto& [number, name] : images) {
        std::vector<char> field = make_field_block(number);
        library.call(FunctionCode::read_field, field);
        records::put_text(field, field_block::value, name);
        library.call(FunctionCode::write_field, field);
        // The new position is relative: the field and its position are read back first, then shift
        // is added to the y word in the block and the field is written again.
        if (shift != 0) {
            library.call(FunctionCode::read_field, field);
            library.call(FunctionCode::read_field_position, field);
            put_word(field, field_block::y,
                     static_cast<std::int16_t>(
                         get_word({field.data(), field.size()}, field_block::y) + shift));
            library.call(FunctionCode::write_field, field);
        }
    }
    library.call(FunctionCode::end_form_setup, empty);
}

std::string bytes_at(const std::vector<char>& block, std::size_t offset, std::size_t count) {
    return std::string(block.begin() + static_cast<std::ptrdiff_t>(offset),
                       block.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

// Output goes to a file in a folder that lives only for this call, so it is read into the result
// before returning.
ToolResult run_tool(const std::vector<std::string>& argv) {
    TempFolder folder;
    const std::filesystem::path out = folder.path() / "out";
    ToolResult result;
    runtime::SpawnOptions options;
    options.output = out;
    options.search_path = true;
    const runtime::Spawned child =
        runtime::spawn(argv.front(), {argv.begin() + 1, argv.end()}, options);
    // Waiting first means the output is complete when it is read. If the spawn gave no process,
    // exit_code keeps its initial value.
    if (child.pid > 0)
        result.exit_code = runtime::wait_for(child.pid);
    result.out = read_file(out);
    return result;
}

std::string bmp_file(int width, int height, unsigned char red, unsigned char green,
                     unsigned char blue) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes 12.
    const int row = (width * 3 + 3) / 4 * 4;
    const int pixels = row * height;
    std::string bytes(54, '\0');
    // Stores the low byte first, as BMP requires, whatever the byte order of the machine.
    auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The headers take 14 + 40 = 54 bytes. A 3 by 2 picture has 2 rows of 12, so the file size is
    // 54 + 24 = 78.
    put32(2, static_cast<std::uint32_t>(54 + pixels));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;  // planes
    bytes[28] = 24; // bits a pixel
    put32(34, static_cast<std::uint32_t>(pixels));
    for (int y = 0; y < height; ++y) {
        std::string line(static_cast<std::size_t>(row), '\0');
        for (int x = 0; x < width; ++x) {
            // BMP keeps the colours of a pixel in the order blue, green, red.
            line[static_cast<std::size_t>(x * 3)] = static_cast<char>(blue);
            line[static_cast<std::size_t>(x * 3 + 1)] = static_cast<char>(green);
            line[static_cast<std::size_t>(x * 3 + 2)] = static_cast<char>(red);
        }
        bytes += line;
    }
    return bytes;
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

GrayPicture read_gray_picture(const std::filesystem::path& pgm) {
    std::istringstream in(read_file(pgm));
    GrayPicture picture;
    std::string magic;
    int max = 0;
    in >> magic >> picture.width >> picture.height >> max;
    // Exactly one white space byte separates the header from the pixels. Skipping more could
    // swallow a first pixel whose value happens to be a white space code.
    in.get();
    picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                          static_cast<std::size_t>(picture.height));
    in.read(picture.pixels.data(), static_cast<std::streamsize>(picture.pixels.size()));
    // A wrong magic or too few pixel bytes gives a default picture instead of a partly filled one.
    if (magic != "P5" || !in)
        picture = {};
    return picture;
}

} // namespace vuro::print::testing
