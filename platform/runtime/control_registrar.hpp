// The system's registration of a control that an add-on brings. Linux has no such registry;
// RecordingRegistrar keeps one record per control in the settings store instead: under HKLM
// "Software\VURO\Registered Controls", the value named by the control's path below the install
// folder holds its full path.
#pragma once

#include <filesystem>

namespace vuro::settings {
class Store;
}

namespace vuro::runtime {

class ControlRegistrar {
  public:
    virtual ~ControlRegistrar() = default;
    // Registers `control`, a file below `install_folder`. Throws std::runtime_error with the
    // reason when the file is not there, is no regular file or cannot be recorded.
    virtual void register_control(const std::filesystem::path& install_folder,
                                  const std::filesystem::path& control) = 0;
};

inline constexpr const char* k_registered_controls_key = "Software\\VURO\\Registered Controls";

class RecordingRegistrar : public ControlRegistrar {
  public:
    explicit RecordingRegistrar(settings::Store& store) : m_store(&store) {}
    void register_control(const std::filesystem::path& install_folder,
                          const std::filesystem::path& control) override;

  private:
    settings::Store* m_store;
};

} // namespace vuro::runtime
