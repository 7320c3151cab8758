// The embedded controls that stand in for the host's controls on panels OCXBW1 and OCXFILE,
// with the members the programs use (codes 80 and 81):
//   account_browser: properties CommID, UseNoSFlg (kept, no effect), UseCC, DfltAcct,
//     ValueSelected, ReturnValue; method FillData: lists BRWCOA.DAT of the community's data
//     folder (CommID: letters and digits only, else nothing is listed), each account as its
//     5 digits, with "-" and the 3-digit sub-account when UseCC is "T", and its description,
//     DfltAcct pre-selected. Select (or a double click) answers the 8-digit account, Add
//     "ADD", Cancel "CANCEL".
//   signature_file_chooser: properties CID, RtnValue, ValSelected; method FilData: lists the
//     ".BMP" files (any letter case) of "MSIGNED\" under the installation folder whose plain
//     names have at most 12 characters, with a preview. Select answers the name, Cancel
//     "CANCEL".
// The answer goes into ReturnValue / RtnValue and ValueSelected / ValSelected.
#pragma once

#include "platform/panels/panel_file.hpp"
#include "platform/ui/toolkit.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuro::panels {

class EmbeddedControl {
  public:
    EmbeddedControl(const PanelControl& control, std::string install_folder);

    // Code 80: kind 0 sets the property to the value, kind 1 invokes the method. A member the
    // control does not have, or a kind that does not fit it, answers a non-zero status.
    std::int32_t set(std::string_view member, std::int16_t kind, std::string_view value);
    // Code 81: the property's value.
    std::int32_t get(std::string_view member, std::int16_t kind, std::string& value) const;

    // The list, its buttons and preview as the toolkit shows them.
    ui::EmbeddedSpec spec() const;
    // Puts the listed rows, and the pre-selected one, into the window.
    void show(ui::Window& window) const;
    // The user finished with that answer.
    void finished(std::string_view answer);

    // What the last fill listed, and the row pre-selected.
    const std::vector<ui::Row>& rows() const { return *m_rows; }
    std::optional<std::size_t> preselected() const { return m_preselected; }

  private:
    // The member's kind, or nullopt for a member the control does not have.
    std::optional<std::int16_t> member_kind(std::string_view name) const;
    void fill_accounts();
    void fill_files();
    std::string property(std::string_view name) const;

    std::string m_id;
    EmbeddedClass m_class;
    std::string m_install_folder;
    std::map<std::string, std::string, std::less<>> m_properties;
    // Shared with the preview of the window's list.
    std::shared_ptr<std::vector<ui::Row>> m_rows = std::make_shared<std::vector<ui::Row>>();
    std::optional<std::size_t> m_preselected;
};

} // namespace vuro::panels
