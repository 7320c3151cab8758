/*
 * Gathers the print options and translates the printer text into a kind and a target.
 * from_environment only stores the text; parse_printer_choice judges it when called, so a wrong
 * text passes unnoticed until then.
 */
#include "platform/print/print_options.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace vuro::print {

namespace {

std::string_view trimmed(std::string_view text) {
    const std::string_view blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // Some non-blank character exists at this point, so the second search cannot fail.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool queue_name(std::string_view name) {
    // The name becomes an argument of lp, where a leading "-" could look like an option.
    return !name.empty() && name.front() != '-' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               // isalnum is undefined for negative values, which a plain char may have.
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ||
                      c == '.' || c == '@';
           });
}

} // namespace

std::optional<PrinterChoice> parse_printer_choice(std::string_view text) {
    text = trimmed(text);
    if (text == "pdf")
        return PrinterChoice{PrinterKind::pdf, ""};
    if (text == "abandon")
        return PrinterChoice{PrinterKind::abandon, ""};
    if (text == "fail")
        return PrinterChoice{PrinterKind::fail, ""};
    // "pdf:" with nothing behind it fails the size test and ends as nullopt; "cups:" alone does so
    // through queue_name.
    if (text.starts_with("pdf:") && text.size() > 4)
        return PrinterChoice{PrinterKind::pdf, std::string(text.substr(4))};
    if (text.starts_with("cups:") && queue_name(text.substr(5)))
        return PrinterChoice{PrinterKind::cups, std::string(text.substr(5))};
    return std::nullopt;
}

PrintOptions PrintOptions::from_environment(std::string install_folder,
                                            std::string_view printer_setting) {
    PrintOptions options;
    options.install_folder = std::move(install_folder);
    options.working_folder = std::filesystem::current_path();
    const char* printer = std::getenv("VURO_PRINTER");
    // A variable that is set but empty counts as not set.
    if (printer && *printer)
        options.printer = printer;
    else if (!trimmed(printer_setting).empty())
        options.printer = std::string(trimmed(printer_setting));
    if (const char* log = std::getenv("VURO_PRINT_LOG"); log && *log)
        options.call_log = log;
    return options;
}

} // namespace vuro::print
