// The printer choice texts and where the choice and the call log come from.
#include "platform/print/print_options.hpp"
#include "print_fixture.hpp"

#include <gtest/gtest.h>

namespace vuro::print {
namespace {

using namespace testing;

// Parsing gives a choice or nullopt, and the expected optional covers both outcomes in one
// comparison.
TEST(PrinterChoice, Texts) {
    struct Case {
        const char* text;
        std::optional<PrinterChoice> choice;
    };
    // Surrounding white space is dropped, while a space inside a folder name stays. A colon with
    // nothing after it gives no choice, and the kind is case-sensitive, so "PDF" is refused.
    const Case cases[] = {
        {"pdf", PrinterChoice{PrinterKind::pdf, ""}},
        {" pdf \n", PrinterChoice{PrinterKind::pdf, ""}},
        {"pdf:/tmp/out dir", PrinterChoice{PrinterKind::pdf, "/tmp/out dir"}},
        {"cups:Office-2.lan@host", PrinterChoice{PrinterKind::cups, "Office-2.lan@host"}},
        {"abandon", PrinterChoice{PrinterKind::abandon, ""}},
        {"fail", PrinterChoice{PrinterKind::fail, ""}},
        {"", std::nullopt},
        {"pdf:", std::nullopt},
        {"cups:", std::nullopt},
        {"cups:-o evil", std::nullopt},
        {"cups:a;b", std::nullopt},
        {"PDF", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_printer_choice(c.text), c.choice) << c.text;
}

// The first block sets both variables and passes a setting as well, so the result shows the
// environment winning over "cups:office".
TEST(PrintOptions, EnvironmentBeforeSettingBeforeDefault) {
    {
        // The inner braces end these guards before the next pair is set up, which keeps the two
        // halves apart.
        const ScopedEnv printer("VURO_PRINTER", "abandon");
        const ScopedEnv log("VURO_PRINT_LOG", "/tmp/calls.log");
        const PrintOptions options = PrintOptions::from_environment("/srv/vuro/", "cups:office");
        EXPECT_EQ(options.printer, "abandon");
        EXPECT_EQ(options.call_log, "/tmp/calls.log");
        EXPECT_EQ(options.install_folder, "/srv/vuro/");
        EXPECT_EQ(options.working_folder, std::filesystem::current_path());
    }
    // A variable set to empty text counts as not given: the trimmed setting is used next, and a
    // blank setting falls back to "pdf".
    const ScopedEnv no_printer("VURO_PRINTER", "");
    const ScopedEnv no_log("VURO_PRINT_LOG", "");
    EXPECT_EQ(PrintOptions::from_environment("", " cups:office ").printer, "cups:office");
    EXPECT_EQ(PrintOptions::from_environment("", "   ").printer, "pdf");
    EXPECT_TRUE(PrintOptions::from_environment("").call_log.empty());
}

} // namespace
} // namespace vuro::print
