// What a test hands the check run: a request line as the host writes it (and the run rewrites
// it) and the print options of the command line.
#pragma once

#include "records/codec.hpp"
#include "records/layouts/request.hpp"

#include <string>
#include <string_view>

namespace vuro::test {

struct RequestLine {
    std::string community = "12";
    std::string selected = "Y";
    std::string work_file_path{};
    std::string first_check{};
    std::string last_check{};
    std::string count{};
    std::string total{};
    std::string status_word{};
    std::string status_code{};
    std::string bank = "01";

    // The 139 bytes.
    std::string text() const {
        namespace rq = records::request;
        std::string r(rq::k_length, ' ');
        records::put_text(r, rq::community_code, community);
        records::put_text(r, rq::selected_flag, selected);
        records::put_text(r, rq::work_file_path, work_file_path);
        records::put_text(r, rq::first_check_number, first_check);
        records::put_text(r, rq::last_check_number, last_check);
        records::put_text(r, rq::check_count, count);
        records::put_text(r, rq::check_total, total);
        records::put_text(r, rq::status_word, status_word);
        records::put_text(r, rq::status_code, status_code);
        records::put_text(r, rq::bank_code, bank);
        return r;
    }
};

// The print options (80 characters): form choice, check date, reprint source and page
// adjustment.
inline std::string print_options(char form_choice, std::string_view check_date,
                                 char reprint_source = ' ', char page_adjustment = ' ') {
    std::string options(80, ' ');
    options[0] = page_adjustment;
    options[1] = form_choice;
    options[2] = 'N';
    options[4] = reprint_source;
    options.replace(5, check_date.size(), check_date);
    return options;
}

} // namespace vuro::test
