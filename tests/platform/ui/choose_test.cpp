/*
 * Checks how a toolkit is chosen from environment values, and the conversion between Windows-1252
 * and UTF-8. The choice is tested through a table in which a case ends either with a named
 * toolkit, perhaps with one line on the error stream, or with a ChoiceError. The conversions are
 * compared byte by byte, including input that cannot be converted.
 */
#include "platform/ui/choose.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/test_support.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace vuro::ui {
namespace {

TEST(ChooseToolkit, BackEndByEnvironment) {
    test::TempFolder folder;
    std::string script = folder.file("steps.txt");
    test::write_file(script, "key Enter\n");
    std::string broken = folder.file("broken.txt");
    test::write_file(broken, "jump\n");
    using V = std::optional<std::string>;
    struct Case {
        const char* id;
        // By the cases below, the first value names the back end, the second is the script's path
        // and the last is the display. The third stays unset throughout.
        UiEnvironment environment;
        const char* name;         // the toolkit chosen, or empty for an error
        const char* message_part; // in the error or the line on the error stream
    };
    // This build's window back end cannot open a display, so "window" goes on with none.
    const Case cases[] = {
        {"unset, no display", {V(), V(), V(), V()}, "none", ""},
        {"unset, display", {V(), V(), V(), V(":99")}, "none", "no window: "},
        {"window", {V("window"), V(), V(), V(":99")}, "none", "no window: "},
        {"none", {V("none"), V(script), V(), V(":99")}, "none", ""},
        {"script", {V("script"), V(script), V(), V()}, "script", ""},
        {"script without file", {V("script"), V(), V(), V()}, "", "VURO_UI_SCRIPT"},
        {"script missing", {V("script"), V(folder.file("no")), V(), V()}, "", "cannot read"},
        {"script broken", {V("script"), V(broken), V(), V()}, "", "line 1"},
        {"unknown", {V("fltk"), V(), V(), V()}, "", "window, script or none"},
    };
    for (const Case& c : cases) {
        std::ostringstream errors;
        try {
            auto toolkit = choose_toolkit(c.environment, errors);
            EXPECT_EQ(toolkit->name(), c.name) << c.id;
            std::string said = errors.str();
            // A case without a message part must leave the error stream empty. The search below
            // proves nothing for it, as an empty string is found in any text.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), *c.message_part ? 1 : 0) << c.id;
            EXPECT_NE(said.find(c.message_part), std::string::npos) << c.id;
        } catch (const ChoiceError& error) {
            // Only error cases have an empty name, so an exception in another case fails here. In
            // the same way, a toolkit returned for an error case fails the name check above.
            EXPECT_STREQ(c.name, "") << c.id << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos)
                << c.id << ": " << error.what();
        }
    }
}

TEST(Text, Windows1252BothWays) {
    // The length is given because the text contains a NUL, at which a plain literal would end. The
    // conversion turns that NUL into a space.
    EXPECT_EQ(utf8_from_1252(std::string("A\0\x80\xE9", 4)), "A \u20AC\u00E9");
    EXPECT_EQ(windows_1252_from_utf8("A\u20AC\u00E9"), std::string("A\x80\xE9"));
    EXPECT_EQ(windows_1252_from_utf8("\u0394"), std::nullopt); // Greek capital delta
    EXPECT_EQ(windows_1252_from_utf8("\xC3"), std::nullopt);   // cut sequence
    // Characters are counted, not bytes: these three take 1 + 2 + 3 = 6 bytes.
    EXPECT_EQ(utf8_length("a\u00E9\u20AC"), 3u);
}

} // namespace
} // namespace vuro::ui
