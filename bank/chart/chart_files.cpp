/*
 * Reads flags and the folder name straight from the frame's host block on each call, so a changed
 * block shows at once.
 */
#include "bank/chart/chart_files.hpp"

namespace vuro::bank::chart {

namespace hb = frame::host_block;

namespace {

std::string_view host_field(const frame::Frame& frame, const records::Field& field) {
    return records::get_text({frame.block.data(), frame.block.size()}, field);
}

} // namespace

bool ChartFiles::sub_accounts() const {
    // Any value other than "Y", a blank included, means no sub-accounts.
    return host_field(frame, hb::account_suffix_flag) == "Y";
}

bool ChartFiles::access_denied() const {
    return host_field(frame, hb::access_denied_flag) == "Y";
}

frame::FolderItem ChartFiles::data_folder() const {
    return frame::FolderItem{std::string(host_field(frame, hb::data_folder)), false};
}

} // namespace vuro::bank::chart
