// What the print library needs from its surroundings, and the printer choice.
//
// The printer choice is a text: "pdf" (one PDF per job in the working folder's "PRINTS/"),
// "pdf:FOLDER" (one PDF per job in FOLDER), "cups:QUEUE" (the job's PDF, kept as for "pdf",
// is handed to `lp -d QUEUE` when the job ends), "abandon" (the choice is abandoned, status 8)
// or "fail" (the choice fails).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vuro::print {

enum class PrinterKind : std::uint8_t { pdf = 0, cups = 1, abandon = 2, fail = 3 };

struct PrinterChoice {
    PrinterKind kind = PrinterKind::pdf;
    std::string target; // pdf: the folder (empty: the working folder's PRINTS/); cups: queue

    friend bool operator==(const PrinterChoice&, const PrinterChoice&) = default;
};

// The choice a text names; nullopt when it names none (an empty folder, a queue name with
// other than letters, digits, "_", "-", "." and "@").
std::optional<PrinterChoice> parse_printer_choice(std::string_view text);

struct PrintOptions {
    std::string install_folder;           // host path: the form file and "MSIGNED\" are in it
    std::filesystem::path working_folder; // the folder the run started in
    std::string printer = "pdf";          // the printer choice
    std::filesystem::path call_log;       // empty: calls are not logged

    // The printer choice from VURO_PRINTER, else `printer_setting` (the setting "Printer" of
    // the section "SERVER INFO") when it is not blank, else "pdf"; the call log from
    // VURO_PRINT_LOG; the working folder is the current one.
    static PrintOptions from_environment(std::string install_folder,
                                         std::string_view printer_setting = {});
};

} // namespace vuro::print
