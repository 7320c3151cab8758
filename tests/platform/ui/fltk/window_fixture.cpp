/*
 * Builds the sample windows, pictures and key presses that the window tests work with. The spec
 * functions return plain WindowSpec values for a toolkit to open, and fill_bank_window then
 * reaches the controls by the ids that bank_window gave them, so those two must change together. A
 * snapshot comes back through read_png as a Picture of packed RGB bytes, in which the tests count
 * pixels of a colour. The xdotool helpers run a separate process, either in one call or split into
 * a start and a wait.
 */
#include "tests/platform/ui/fltk/window_fixture.hpp"

#include "platform/runtime/spawn.hpp"
#include "platform/ui/choose.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/none/toolkit.hpp"
#include "tests/support/bmp.hpp"
#include "tests/support/test_support.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vuro::ui::test_window {

// An unset DISPLAY is passed on as nullopt, since a std::string cannot be made from a null
// pointer. The name is checked here so that a test meant for real windows cannot pass on another
// back end; what choose_toolkit wrote into errors becomes the failure text.
std::unique_ptr<Toolkit> window_toolkit(const std::optional<std::string>& script,
                                        const std::optional<std::string>& transcript) {
    const char* display = std::getenv("DISPLAY");
    UiEnvironment environment{"window", script, transcript,
                              display ? std::optional<std::string>(display) : std::nullopt};
    std::ostringstream errors;
    std::unique_ptr<Toolkit> toolkit = choose_toolkit(environment, errors);
    EXPECT_EQ(toolkit->name(), "window") << errors.str();
    return toolkit;
}

std::unique_ptr<Toolkit> script_toolkit(const std::string& script, const std::string& transcript) {
    UiEnvironment environment{"script", script, transcript, std::nullopt};
    std::ostringstream errors;
    return choose_toolkit(environment, errors);
}

std::filesystem::path screen_file(const std::string& name) {
    // The first parent step gives the program's folder and the second the folder above it, so
    // build/tests/with_xvfb would lead to build/screens.
    std::filesystem::path screens =
        test::built_program("with_xvfb").parent_path().parent_path() / "screens";
    // An existing folder is no error here, so tests may ask for their files in any order.
    std::filesystem::create_directories(screens);
    return screens / name;
}

void write_two_colour_bmp(const std::filesystem::path& file, int width, int height) {
    test::write_file(file,
                     test::two_colour_bmp(width, height, {k_ink_1.red, k_ink_1.green, k_ink_1.blue},
                                          {k_ink_2.red, k_ink_2.green, k_ink_2.blue}));
}

namespace {

// Appends a control and returns the one in the vector, so that a caller can set its rarer fields
// in place. The reference holds only until the next add to the same spec, because push_back may
// move the controls.
ControlSpec& add(WindowSpec& spec, std::string id, ControlKind kind, Rect at,
                 std::string text = {}) {
    ControlSpec control;
    control.id = std::move(id);
    control.kind = kind;
    control.at = at;
    control.text = std::move(text);
    spec.controls.push_back(std::move(control));
    return spec.controls.back();
}

} // namespace

WindowSpec bank_window() {
    WindowSpec spec;
    spec.name = "BANK";
    spec.title = "Bank account set-up";
    // The lower buttons end 12 pixels inside this size: Cancel at 464 + 84 = 548 of 560 across and
    // at 342 + 28 = 370 of 382 down.
    spec.inner = Rect{40, 40, 560, 382};
    spec.background = k_ground;
    add(spec, "name_label", ControlKind::label, {12, 12, 110, 24}, "Bank &name:");
    ControlSpec& name = add(spec, "bank_name", ControlKind::edit, {130, 12, 260, 24});
    name.max_length = 30;
    // Characters without a Windows-1252 byte must not get into this field; the xdotool test types
    // a delta here and expects it to be dropped.
    name.windows_1252 = true;
    add(spec, "account_label", ControlKind::label, {12, 44, 110, 24}, "Account:");
    add(spec, "bank_account_number", ControlKind::edit, {130, 44, 200, 24}).mono = true;
    add(spec, "state_label", ControlKind::label, {12, 76, 110, 24}, "State:");
    add(spec, "state", ControlKind::edit, {130, 76, 100, 24}).choices = {"CA", "NV", "OR & WA"};
    add(spec, "description_label", ControlKind::label, {12, 108, 110, 24}, "Description:");
    add(spec, "description", ControlKind::display, {130, 108, 260, 24});
    add(spec, "memo_label", ControlKind::label, {12, 140, 110, 24}, "Memo:");
    add(spec, "memo", ControlKind::edit, {130, 140, 260, 24});
    add(spec, "store_id_flag", ControlKind::check, {404, 12, 144, 24}, "Store &ID in use");
    ControlSpec& list = add(spec, "bank_list", ControlKind::grid, {12, 180, 330, 150});
    list.columns = {{"Code", 50, false}, {"Bank name", 170, false}, {"Balance", 106, true}};
    add(spec, "signatures", ControlKind::group, {354, 172, 194, 158}, "Signatures");
    add(spec, "signature_1", ControlKind::image, {364, 196, 174, 62}).group = "signatures";
    add(spec, "hidden_note", ControlKind::edit, {364, 268, 174, 24}).group = "signatures";
    // The alias is a second name for the button: a script may press 352, and the event still names
    // the control ok.
    add(spec, "ok", ControlKind::button, {370, 342, 84, 28}, "OK").alias = "352";
    add(spec, "cancel", ControlKind::button, {464, 342, 84, 28}, "Cancel").alias = "353";
    return spec;
}

void fill_bank_window(Window& window, const std::filesystem::path& bitmap) {
    window.set_text("bank_name", "First National Bank");
    window.set_text("bank_account_number", "0012-334455");
    window.set_text("state", "NV");
    window.set_text("description", "Operating account @ 5% & more");
    window.set_checked("store_id_flag", true);
    window.set_rows("bank_list", {{{"01", "First National Bank", "12,345.67"}, "01"},
                                  {{"02", "Community Savings", "890.00"}, "02"},
                                  {{"03", "Credit Union West", "0.00"}, "03"},
                                  {{"04", "Reserve Account", "100,250.10"}, "04"}});
    window.set_rows_cursor("bank_list", 1, 1);
    window.set_image("signature_1", read_image(bitmap));
    window.set_text("hidden_note", "not shown");
    // The field has a text before it is hidden, so bare ground in its place shows that neither
    // frame nor text is drawn.
    window.set_visible("hidden_note", false);
}

OpenResult open_filled_bank_window(Toolkit& toolkit, const std::filesystem::path& folder) {
    const std::filesystem::path bitmap = folder / "SIGN.BMP";
    write_two_colour_bmp(bitmap, 160, 40);
    OpenResult opened = toolkit.open(bank_window());
    // A failed open goes back unfilled, with its reason for the caller to report.
    if (opened.window)
        fill_bank_window(*opened.window, bitmap);
    return opened;
}

WindowSpec installer_window() {
    WindowSpec spec;
    spec.name = "SETUP";
    spec.title = "Set-up of the check printing add-on";
    // No inner size is set, as it follows from the controls: the heading reaches x = 480 and the
    // picture test expects a width of 480 + 12 = 492.
    spec.fit_to_controls = true;
    spec.centred = true;
    spec.background = {250, 250, 250};
    ControlSpec& heading =
        add(spec, "heading", ControlKind::label, {0, 0, 480, 56}, "  Check printing add-on");
    heading.style.font = Font{Face::sans, 20, true};
    heading.style.foreground = Colour{255, 255, 255};
    heading.style.background = Colour{30, 70, 140};
    ControlSpec& intro = add(spec, "intro", ControlKind::label, {12, 64, 456, 40},
                             "This installs the add-on into the program folder and the server "
                             "folder that the settings name, with its fonts and controls.");
    intro.wrap = true;
    intro.style.font = Font{Face::sans, 13, false};
    ControlSpec& licence = add(spec, "licence", ControlKind::edit, {12, 110, 456, 130},
                               "LIMIT OF LIABILITY\n\nThe add-on is provided as it is. In no "
                               "event shall the makers be liable for any damages arising from "
                               "the use of the checks printed with it, including signatures "
                               "printed without a person's consent.\n\nKeep the signature "
                               "images in a folder that only the check printers can read.");
    licence.multiline = true;
    licence.read_only = true;
    licence.style.font = Font{Face::sans, 12, false};
    licence.style.background = Colour{255, 255, 240};
    add(spec, "comment_label", ControlKind::label, {12, 246, 456, 20}, "Comments:");
    add(spec, "comment", ControlKind::edit, {12, 268, 456, 48}).multiline = true;
    add(spec, "accept", ControlKind::check, {12, 324, 260, 24}, "I &accept the terms above")
        .reports_clicks = true;
    add(spec, "install", ControlKind::button, {290, 322, 84, 28}, "&Install");
    add(spec, "cancel", ControlKind::button, {384, 322, 84, 28}, "Cancel");
    return spec;
}

WindowSpec chooser_window() {
    WindowSpec spec;
    spec.name = "OCXFILE";
    spec.title = "Signature files";
    spec.inner = Rect{100, 100, 480, 300};
    ControlSpec& chooser =
        add(spec, "signature_file_chooser", ControlKind::embedded, {12, 12, 456, 276});
    chooser.embedded.columns = {{"File name", 150, false}};
    chooser.embedded.buttons = {{"&Select", ""}, {"Cancel", "CANCEL"}};
    // Ignores the row it is asked about. Columns 0 to 59 have the first ink and 60 to 119 the
    // second, which makes 120 * 40 * 3 = 14,400 bytes.
    chooser.embedded.preview = [](std::size_t) -> std::optional<Image> {
        Image image{120, 40, {}};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x) {
                const Colour& ink = x < 60 ? k_ink_1 : k_ink_2;
                image.rgb.insert(image.rgb.end(), {ink.red, ink.green, ink.blue});
            }
        return image;
    };
    return spec;
}

std::vector<Row> chooser_rows() {
    return {{{"ALICE.BMP"}, "ALICE.BMP"},
            {{"BOB.bmp"}, "BOB.bmp"},
            {{"TREASURER.BMP"}, "TREASURER.BMP"}};
}

Colour Picture::at(int x, int y) const {
    // Pixels lie row by row with three bytes each: in a picture 560 wide, (2, 1) starts at (560 +
    // 2) * 3 = 1686. The range is not checked, so x and y must lie inside the picture.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

int Picture::count(const Rect& area, const Colour& colour) const {
    int found = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (at(x, y) == colour)
                ++found;
    return found;
}

int Picture::count_other(const Rect& area, const Colour& colour) const {
    // Whatever is not of the colour is the remainder, so an area of 560 by 8 wholly in the colour
    // gives 4480 - 4480 = 0.
    return area.w * area.h - count(area, colour);
}

std::optional<Picture> read_png(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // The last argument asks for three channels whatever the file holds, which is what the size
    // below counts on; channels only receives the file's own number.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
    if (!pixels)
        return std::nullopt;
    // The bytes are copied into the vector before the decoder's buffer is freed.
    Picture picture{width, height, {pixels, pixels + static_cast<std::size_t>(width) * height * 3}};
    stbi_image_free(pixels);
    return picture;
}

int start_xdotool(const std::vector<std::string>& arguments) {
    runtime::SpawnOptions options;
    options.search_path = true;
    return runtime::spawn("xdotool", arguments, options).pid;
}

int wait_xdotool(int pid) {
    // A negative pid means that there is no process to wait for. 127 is the status by which shells
    // report a command not found, so a test that expects 0 fails.
    return pid < 0 ? 127 : runtime::wait_for(pid);
}

int xdotool(const std::vector<std::string>& arguments) {
    return wait_xdotool(start_xdotool(arguments));
}

int xdotool_keys(const std::string& keys) {
    std::vector<std::string> command = {"key", "--delay", "50"};
    // Splits at single blanks: "Tab Return" becomes the arguments key --delay 50 Tab Return. At
    // the last key find gives npos, so substr takes all that is left and the loop ends. Two blanks
    // in a row would pass an empty argument.
    for (std::string rest = keys; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        command.push_back(rest.substr(0, space));
        rest = space == std::string::npos ? "" : rest.substr(space + 1);
    }
    return xdotool(command);
}

} // namespace vuro::ui::test_window
