/*
 * Keeps the properties and the listed rows of a panel's embedded list control and lets a program
 * reach them by member name. A set is checked against the member table of the control's class,
 * then either stores a property or runs that class's fill. A fill works from the properties stored
 * before it, so the program has to set them first and invoke the method last. The rows live in one
 * shared vector, which show hands to the window and the preview reads by row number. When the user
 * is done, finished stores the answer where a later get finds it.
 */
#include "platform/panels/embedded.hpp"

#include "platform/files/file.hpp"
#include "platform/panels/blocks.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "records/codec.hpp"
#include "records/layouts/brwcoa.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <span>
#include <strings.h>
#include <system_error>

namespace vuro::panels {

namespace {

using Member = std::pair<std::string_view, std::int16_t>;
constexpr std::int16_t k_property = activex_block::k_property;
constexpr std::int16_t k_method = activex_block::k_method;

// The table decides which names set and get accept, compared exactly and with case, so a property
// that is merely stored must be listed too.
constexpr std::array<Member, 7> k_browser_members{{
    {"CommID", k_property},
    {"UseNoSFlg", k_property},
    {"UseCC", k_property},
    {"DfltAcct", k_property},
    {"ValueSelected", k_property},
    {"ReturnValue", k_property},
    {"FillData", k_method},
}};
// Each table has a single method, and set relies on that: it picks the fill by class and does not
// look at the method's name.
constexpr std::array<Member, 4> k_chooser_members{{
    {"CID", k_property},
    {"RtnValue", k_property},
    {"ValSelected", k_property},
    {"FilData", k_method},
}};

// The length counts the extension: "SIGNATUR.BMP" has exactly 12 characters and just fits.
constexpr std::size_t k_longest_image_name = 12;

// The cast is needed because isalnum is undefined for negative values, which bytes above 127 have
// where char is signed. Empty text fails.
bool letters_and_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
}

// A plain file name that can be stored whole and names a file in the folder, nowhere else.
bool offered_image_name(const std::string& name) {
    // The lower bound keeps the subtraction below within the string and asks for at least one
    // character before the extension, so ".bmp" alone is refused.
    return name.size() > 4 && name.size() <= k_longest_image_name &&
           ::strcasecmp(name.c_str() + name.size() - 4, ".bmp") == 0 &&
           files::plain_file_name(name);
}

} // namespace

EmbeddedControl::EmbeddedControl(const PanelControl& control, std::string install_folder)
    : m_id(control.id), m_class(control.embedded_class),
      m_install_folder(std::move(install_folder)) {}

// Any class other than the account browser uses the chooser's table.
std::optional<std::int16_t> EmbeddedControl::member_kind(std::string_view name) const {
    std::span<const Member> members = m_class == EmbeddedClass::account_browser
                                          ? std::span<const Member>(k_browser_members)
                                          : std::span<const Member>(k_chooser_members);
    for (const auto& [member, kind] : members)
        if (member == name)
            return kind;
    return std::nullopt;
}

// A property that was never set reads as empty, so get answers k_ok with an empty value for it.
std::string EmbeddedControl::property(std::string_view name) const {
    auto it = m_properties.find(name);
    return it == m_properties.end() ? std::string() : it->second;
}

// An unknown name is reported before a wrong kind, and neither changes anything.
std::int32_t EmbeddedControl::set(std::string_view name, std::int16_t kind,
                                  std::string_view value) {
    std::optional<std::int16_t> own = member_kind(name);
    if (!own)
        return k_unknown_member;
    if (*own != kind)
        return k_member_kind;
    if (kind == k_property) {
        m_properties[std::string(name)] = std::string(records::trimmed(value));
    } else if (m_class == EmbeddedClass::account_browser) {
        fill_accounts();
    } else {
        fill_files();
    }
    return k_ok;
}

// A method has no value to read, whatever kind is passed. On failure the caller's string is left
// alone.
std::int32_t EmbeddedControl::get(std::string_view name, std::int16_t kind,
                                  std::string& value) const {
    std::optional<std::int16_t> own = member_kind(name);
    if (!own)
        return k_unknown_member;
    if (*own != k_property || kind != k_property)
        return k_member_kind;
    value = property(name);
    return k_ok;
}

// Both properties take the answer as it is, replacing what the program had set. "ADD" and "CANCEL"
// arrive here just as an account or file name does.
void EmbeddedControl::finished(std::string_view answer) {
    bool browser = m_class == EmbeddedClass::account_browser;
    m_properties[browser ? "ReturnValue" : "RtnValue"] = std::string(answer);
    m_properties[browser ? "ValueSelected" : "ValSelected"] = std::string(answer);
}

// The old list is dropped first, so a refused community or a file that does not open leaves an
// empty list, while set still answers k_ok. The vector is cleared and not replaced, because the
// preview may share it.
void EmbeddedControl::fill_accounts() {
    m_rows->clear();
    m_preselected.reset();
    std::string community(records::trimmed(property("CommID")));
    // The community becomes a folder name in the path, so this test keeps separators and dots out
    // of it.
    if (!letters_and_digits(community))
        return;
    files::File browse(community + "\\" + std::string(records::brwcoa::k_file_name),
                       files::FileSpec::of(records::brwcoa::k_layout));
    if (!browse.open(files::OpenMode::input).successful())
        return;
    bool with_sub_account = property("UseCC").starts_with('T');
    // "12345-678" or "12345": the account's digits pre-select the first account they begin.
    std::string wanted;
    // "12345-678" becomes "12345678" and matches that account only, while "12345" matches the
    // first account read that begins with it.
    for (char c : property("DfltAcct"))
        if (c >= '0' && c <= '9')
            wanted += c;
    std::array<char, records::brwcoa::k_length> record{};
    while (browse.read_next(record, files::Lock::none).successful()) {
        std::string account(records::get_text(records::ConstBytes(record.data(), record.size()),
                                              records::brwcoa::gl_account));
        // Account 12345678 is shown as "12345-678" with sub-accounts and as "12345" without.
        std::string shown = account.substr(0, 5);
        if (with_sub_account)
            shown += "-" + account.substr(5, 3);
        std::string description(
            records::trimmed(records::get_text(records::ConstBytes(record.data(), record.size()),
                                               records::brwcoa::account_description)));
        // The size is taken before the row is added, so it is the index this account is about to
        // get. Later matches do not move it.
        if (!wanted.empty() && !m_preselected && account.starts_with(wanted))
            m_preselected = m_rows->size();
        // The cells are for display; the value beside them is the whole account, whatever part of
        // it is shown.
        m_rows->push_back({{shown, ui::utf8_from_1252(description)}, ui::utf8_from_1252(account)});
    }
    browse.close();
}

void EmbeddedControl::fill_files() {
    m_rows->clear();
    m_preselected.reset();
    std::error_code error;
    // With an error code a missing folder does not throw; the loop below is skipped and the list
    // stays empty.
    std::filesystem::directory_iterator folder(files::os_path(m_install_folder + "MSIGNED\\"),
                                               error);
    std::vector<std::string> names;
    for (; !error && folder != std::filesystem::directory_iterator(); folder.increment(error)) {
        std::string name = folder->path().filename().string();
        // An entry whose type cannot be read is only passed over, because increment sets the error
        // anew before the loop tests it.
        if (folder->is_regular_file(error) && offered_image_name(name))
            names.push_back(name);
    }
    // Directories are read in no fixed order. The sort compares bytes, so "Z.BMP" comes before
    // "a.bmp".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        m_rows->push_back({{ui::utf8_from_1252(name)}, name});
}

ui::EmbeddedSpec EmbeddedControl::spec() const {
    ui::EmbeddedSpec spec;
    if (m_class == EmbeddedClass::account_browser) {
        spec.columns = {{"Account", 90, false}, {"Description", 240, false}};
        spec.buttons = {{"&Select", ""}, {"&Add", "ADD"}, {"&Cancel", "CANCEL"}};
        return spec;
    }
    spec.columns = {{"Signature file", 160, false}};
    spec.buttons = {{"&Select", ""}, {"&Cancel", "CANCEL"}};
    std::string folder = m_install_folder + "MSIGNED\\";
    // The preview holds its own copy of the folder and a share of the rows, not this object. It
    // therefore sees later fills, which change the same vector.
    spec.preview = [folder, rows = m_rows](std::size_t row) -> std::optional<ui::Image> {
        // The row number may date from before a refill, so it is checked against the current rows,
        // and the name is tested again before it joins the path.
        if (row >= rows->size() || !offered_image_name((*rows)[row].value))
            return std::nullopt;
        return ui::read_image(files::os_path(folder + (*rows)[row].value));
    };
    return spec;
}

// A fill does not reach the window by itself; the rows go in here, ahead of the position that
// refers to them.
void EmbeddedControl::show(ui::Window& window) const {
    window.set_rows(m_id, *m_rows);
    window.set_rows_cursor(m_id, m_preselected, m_preselected);
}

} // namespace vuro::panels
