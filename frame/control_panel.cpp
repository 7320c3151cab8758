/*
 * Calls the ActiveX controls inside the host's panels and runs the dialog around one of them,
 * OCXFILE. A call looks its member up in an interface table, builds a request in the frame's
 * single call block and passes that to the panel library. Because the block is shared, each call
 * overwrites the one before, and results have to be copied out. The dialog sets the control up,
 * waits for a key, and leaves either the control's answer or blanks in the caller's string.
 */
#include "frame/control_panel.hpp"

#include "frame/fixed_text.hpp"
#include "frame/panel_calls.hpp"
#include "records/codec.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace vuro::frame {

namespace {

namespace ab = panels::activex_block;
constexpr std::int16_t k_method = ab::k_method;
constexpr std::int16_t k_property = ab::k_property;

// The members of every automation object.
constexpr std::array<InterfaceMember, 7> k_standard{{
    {"QueryInterface", k_method, 2, k_type_none, 0},
    {"AddRef", k_method, 0, k_type_unsigned_32, 0},
    {"Release", k_method, 0, k_type_unsigned_32, 0},
    {"GetTypeInfoCount", k_method, 1, k_type_none, 0},
    {"GetTypeInfo", k_method, 3, k_type_none, 0},
    {"GetIDsOfNames", k_method, 5, k_type_none, 0},
    {"Invoke", k_method, 8, k_type_none, 0},
}};

// Puts the seven standard members ahead of the control's own, so those start at index 7: the four
// of k_ocxfile make a table of 11, the seven of k_ocxbw1 one of 14.
template <std::size_t N>
constexpr std::array<InterfaceMember, 7 + N> with_standard(const InterfaceMember (&own)[N]) {
    std::array<InterfaceMember, 7 + N> table{};
    std::copy(k_standard.begin(), k_standard.end(), table.begin());
    std::copy(std::begin(own), std::end(own), table.begin() + 7);
    return table;
}

constexpr InterfaceMember k_string_property(std::string_view name) {
    return {name, k_property, 0, k_type_pointer, k_type_string};
}

constexpr auto k_ocxfile = with_standard({
    InterfaceMember{"FilData", k_method, 0, k_type_none, 0},
    k_string_property("CID"),
    k_string_property("RtnValue"),
    InterfaceMember{"ValSelected", k_property, 0, 0, 0},
});

constexpr auto k_ocxbw1 = with_standard({
    InterfaceMember{"FillData", k_method, 0, k_type_none, 0},
    k_string_property("CommID"),
    k_string_property("ReturnValue"),
    k_string_property("UseNoSFlg"),
    k_string_property("UseCC"),
    k_string_property("DfltAcct"),
    k_string_property("ValueSelected"),
});

// The block cleared from +14 on, with the count and the member's record.
void prepare_call(Frame& frame, const InterfaceMember& member, bool with_parameters) {
    std::array<char, ab::k_length>& block = frame.activex_call_block;
    // Clearing comes first, so nothing of the previous call's member or value is left behind. The
    // bytes before the count are kept.
    std::fill(block.begin() + static_cast<std::ptrdiff_t>(ab::count.offset), block.end(), '\0');
    records::put_binary(block, ab::count, 1);
    panels::put_word(block, ab::kind, member.kind);
    // A property read leaves this word at the zero that the clearing gave it.
    if (with_parameters)
        panels::put_word(block, ab::parameters, member.parameters);
    records::put_text(block, ab::member, member.name);
}

} // namespace

// The spans refer to tables with static storage, so they and the members found in them can be used
// for the whole run.
const std::span<const InterfaceMember> k_ocxfile_interface{k_ocxfile};
const std::span<const InterfaceMember> k_ocxbw1_interface{k_ocxbw1};

// Matches the exact name, case included, and returns a reference into the table itself. A name the
// table lacks throws, so a misspelt member never reaches the control.
const InterfaceMember& interface_member(std::span<const InterfaceMember> table,
                                        std::string_view name) {
    for (const InterfaceMember& member : table)
        if (member.name == name)
            return member;
    throw std::out_of_range("no interface member " + std::string(name));
}

void set_control_property(Frame& frame, const InterfaceMember& member, std::string_view value) {
    prepare_call(frame, member, true);
    // Has to follow prepare_call, which clears the block from the count to its end.
    records::put_text(frame.activex_call_block, ab::value, value);
    call_panels(frame, panels::FunctionCode::activex_set, frame.activex_call_block);
}

// Goes out under the same function code as a property set; the kind word from the table tells the
// two apart.
void invoke_control_method(Frame& frame, const InterfaceMember& member) {
    prepare_call(frame, member, true);
    call_panels(frame, panels::FunctionCode::activex_set, frame.activex_call_block);
}

std::string read_control_property(Frame& frame, const InterfaceMember& member) {
    prepare_call(frame, member, false);
    records::put_text(frame.activex_call_block, ab::value, "0");
    call_panels(frame, panels::FunctionCode::activex_get, frame.activex_call_block);
    // Copied out, since the next call reuses the block. The text has the field's full width, so
    // callers trim it before comparing.
    return std::string(records::get_text(panels::view(frame.activex_call_block), ab::value));
}

void show_signature_field(Frame& frame, std::int16_t field, std::string_view image_name) {
    namespace fb = panels::field_block;
    std::array<char, fb::k_length>& block = frame.sp2_field_block;
    panels::put_word(block, fb::field_id, field);
    std::fill(block.begin() + 10, block.begin() + 146, '\0');
    block[fb::properties.offset] = 14;
    block[fb::properties.offset + 1] = 0;
    // The field is fetched first, so that the set call below sends it back as it was except for
    // its value. The name is cut to 12 characters: "(blank).bmp" has 11 and fits, while
    // "signature01.bmp" would become "signature01.".
    call_panels(frame, panels::FunctionCode::get_field, block);
    records::put_text(block, fb::value, image_name.substr(0, 12));
    call_panels(frame, panels::FunctionCode::set_field, block);
}

// The order matters: the control gets its community code before FilData is invoked, and the window
// opens only after that.
void show_ocxfile_panel(Frame& frame, Dialog& dialog) {
    set_control_property(frame, interface_member(k_ocxfile_interface, "CID"),
                         records::get_text(panels::view(frame.block), host_block::community_code));
    invoke_control_method(frame, interface_member(k_ocxfile_interface, "FilData"));
    place_and_open_window(frame, "OCXFILE");
    dialog.set_cursor_field(1);
}

// An empty answer and "CANCEL" both leave 20 blanks, so the caller has one test for no choice; any
// other answer is fitted to 20 characters. Unlike cancel_ocxfile_panel, it leaves the dialog's key
// alone.
void read_ocxfile_result(Frame& frame, Dialog& dialog, std::string& chosen) {
    std::string value =
        read_control_property(frame, interface_member(k_ocxfile_interface, "RtnValue"));
    // A view into `value`, which must stay alive while the answer is compared.
    std::string_view answer = records::trimmed(value);
    chosen = answer.empty() || answer == "CANCEL" ? std::string(20, ' ') : fixed_text(value, 20);
    dialog.event = Dialog::k_end_event;
}

// Escape is stored as the closed key, so the caller sees the same key whether the panel was
// escaped or closed.
void cancel_ocxfile_panel(Dialog& dialog, std::string& chosen) {
    dialog.set_key(panels::k_key_closed);
    chosen.assign(20, ' ');
    dialog.event = Dialog::k_end_event;
}

OcxfileDialog::OcxfileDialog(Frame& frame) : Dialog(frame, "OCXFILE", {0, 1, 1}) {}

void OcxfileDialog::first_time_setup() {
    show_ocxfile_panel(m_frame, *this);
}

// Other keys change nothing, and the dialog goes on waiting.
void OcxfileDialog::on_key(std::int16_t key) {
    if (key == panels::k_key_escape)
        cancel_ocxfile_panel(*this, m_chosen);
    else if (key == panels::k_key_embedded_finished)
        read_ocxfile_result(m_frame, *this, m_chosen);
}

} // namespace vuro::frame
