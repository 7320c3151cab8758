// What the chart-of-accounts procedures need of the program's working data: the frame (boxes,
// the status check, the host block), the chart of accounts with its record area, and the
// account that the browse control pre-selects.
#pragma once

#include "frame/frame.hpp"
#include "platform/files/file.hpp"

#include <string>

namespace vuro::bank::chart {

inline constexpr std::size_t k_path_width = 50;
// "00000 000" at start: main account, a separator, sub-account.
inline constexpr std::string_view k_initial_default_account{"00000 000"};

struct ChartFiles {
    frame::Frame& frame;
    files::File& coafil;        // COAFIL.DAT, open I-O while the chooser runs
    std::string& coafil_record; // its record area
    std::string& default_account;

    bool sub_accounts() const;
    bool access_denied() const;
    // The community's data folder of the host block.
    frame::FolderItem data_folder() const;
};

} // namespace vuro::bank::chart
