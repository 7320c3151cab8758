// Signature image fields and the embedded controls on panels: the controls' interface tables,
// the calls that set a property, invoke a method or read a property through
// activex_call_block, and the signature-file dialog of panel "OCXFILE".
#pragma once

#include "frame/dialog.hpp"
#include "frame/frame.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vuro::frame {

// Automation type codes of the interface records.
inline constexpr std::int16_t k_type_none = 24;
inline constexpr std::int16_t k_type_unsigned_32 = 19;
inline constexpr std::int16_t k_type_pointer = 26;
inline constexpr std::int16_t k_type_string = 8;

// One member record of a control's interface table (the parameter records carry nothing the
// programs read and are left out).
struct InterfaceMember {
    std::string_view name;
    std::int16_t kind; // panels::activex_block::k_method or k_property
    std::int16_t parameters;
    std::int16_t type;
    std::int16_t referenced_type;
};

// The signature file control of panel "OCXFILE" and the account browse control of "OCXBW1":
// the seven members of every automation object, then their own.
extern const std::span<const InterfaceMember> k_ocxfile_interface;
extern const std::span<const InterfaceMember> k_ocxbw1_interface;

// The member of that name in the table; throws std::out_of_range for a name it lacks (a
// fault of the program, not of the user).
const InterfaceMember& interface_member(std::span<const InterfaceMember> table,
                                        std::string_view name);

// Code 80 with the property set to the value (80 characters, space padded).
void set_control_property(Frame& frame, const InterfaceMember& member, std::string_view value);
// Code 80 invoking the method.
void invoke_control_method(Frame& frame, const InterfaceMember& member);
// Code 81 with the value preset to "0" and spaces; the value read (80 characters).
std::string read_control_property(Frame& frame, const InterfaceMember& member);

// Codes 8 and 7 on sp2_field_block: the image field `field` shows the image `image_name`
// (its first 12 characters) from the signature folder.
void show_signature_field(Frame& frame, std::int16_t field, std::string_view image_name);

// The first-time step of the "OCXFILE" dialog: the community code into CID, FilData, the
// window placed and opened, the cursor in field 1.
void show_ocxfile_panel(Frame& frame, Dialog& dialog);
// After the control finished (-16): the chosen name (20 characters; blank for "CANCEL" or
// nothing chosen); the dialog ends.
void read_ocxfile_result(Frame& frame, Dialog& dialog, std::string& chosen);
// Esc: key -5, nothing chosen, the dialog ends.
void cancel_ocxfile_panel(Dialog& dialog, std::string& chosen);

// The "OCXFILE" dialog: the user picks a signature image; `chosen()` is its name (20
// characters), blank when none was chosen.
class OcxfileDialog : public Dialog {
  public:
    explicit OcxfileDialog(Frame& frame);
    const std::string& chosen() const { return m_chosen; }

  protected:
    void first_time_setup() override;
    void on_key(std::int16_t key) override;

  private:
    std::string m_chosen = std::string(20, ' ');
};

} // namespace vuro::frame
