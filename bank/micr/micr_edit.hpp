// The MICR and signature set-up of one bank account: its record read, edited in the window
// and stored, a new record written, an existing one merged with what other stations stored
// meanwhile. Only OK stores; nothing holds a lock while the window waits on the user.
#pragma once

#include "frame/frame.hpp"
#include "platform/files/file.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vuro::bank::micr {

// Key words the window ends with.
inline constexpr std::int16_t k_ok_key = 352;
inline constexpr std::int16_t k_cancel_key = 351;

struct MicrFiles {
    frame::Frame& frame;
    files::File& cshkrn;        // CSHKRN.DAT, open I-O for the run
    std::string& cshkrn_record; // its record area
};

// Runs the window over the edit copy and answers the key word it ended with.
using MicrWindow = std::function<std::int16_t(std::string& edit_copy)>;

// The set-up of the bank account (a CSHACT record). A record that cannot be read (other than
// not being on file) shows the file-error box and opens no window. After OK the window opens
// again, with a message, when the record could not be stored as it stands: created meanwhile
// at another station or changed there in a group the user changed too (the window then shows
// the record as stored now), or held by another station past the wait (the user's entries
// are kept).
void edit_micr_record(MicrFiles& micr, std::string_view bank_record, const MicrWindow& window);

} // namespace vuro::bank::micr
