// Shared steps of the print library tests: a folder per test laid out as an installation
// (the shipped form file, "MSIGNED\"), the blocks built byte for byte as a program builds
// them, and the PDF tools run on what a job wrote.
#pragma once

#include "platform/print/form_file.hpp"
#include "platform/print/print_library.hpp"

#include "tests/support/test_support.hpp"
#include <filesystem>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::print::testing {

using vuro::test::read_file;
using vuro::test::TempFolder;

// Sets an environment variable for its lifetime, then puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(std::string name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// The form file that host/forms ships.
const FormFile& shipped_forms();

// A test's installation and working folder: PRINT.PAN and MSIGNED/ in `install`, the
// working folder `work`.
struct Installation {
    TempFolder folder;
    std::filesystem::path install = folder.path() / "install";
    std::filesystem::path work = folder.path() / "work";

    Installation();
    PrintOptions options(std::string printer) const;
};

// The blocks as the check program fills them.
std::vector<char> make_job_block(std::string_view form_file = "PRINT.PAN");
std::vector<char> make_printer_block(int vertical_offset = 325);
std::vector<char> make_form_block(std::string_view form_id);
std::vector<char> make_field_block(int field_number);
std::vector<char> make_empty_block();
// A part block with its action ("r", "s", "d") and the path of a reserved part.
std::vector<char> make_part_block(char action, const std::string& path = {});
// The page block of a shipped form with its page image filled from `texts`, keyed by the
// form file's field names; "micr" names the MICR field.
std::vector<char> make_page_block(std::string_view form_id,
                                  const std::map<std::string, std::string>& texts);

// The whole signature step of a MICR form: 5, 0, then for each image 8, the name, 7 (and 8,
// 36, shift, 7 when `shift` is not 0), then 87.
void place_signatures(PrintLibrary& library, std::string_view form_id,
                      const std::vector<std::pair<int, std::string>>& images, int shift = 0);

// The two-byte words of a block as the library leaves them.
std::string bytes_at(const std::vector<char>& block, std::size_t offset, std::size_t count = 2);

struct ToolResult {
    int exit_code = -1;
    std::string out;
};
// Runs a program found on PATH with its arguments, without a shell.
ToolResult run_tool(const std::vector<std::string>& argv);

// A gray picture as pdftoppm -gray writes it (binary PGM), one byte a pixel, row by row.
struct GrayPicture {
    int width = 0;
    int height = 0;
    std::string pixels;

    bool dark(int x, int y) const {
        return static_cast<unsigned char>(
                   pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)]) < 128;
    }
};
GrayPicture read_gray_picture(const std::filesystem::path& pgm);

// A 24-bit BMP file of one colour.
std::string bmp_file(int width, int height, unsigned char red, unsigned char green,
                     unsigned char blue);
void write_file(const std::filesystem::path& path, std::string_view bytes);

} // namespace vuro::print::testing
