/*
 * Checks that a control's path names a regular file, then writes one record for it to the settings
 * store. A failed check or a failed write reaches the caller as std::runtime_error whose text
 * begins with the control's path.
 */
#include "platform/runtime/control_registrar.hpp"

#include "platform/settings/store.hpp"

#include <stdexcept>
#include <sys/stat.h>

namespace vuro::runtime {

void RecordingRegistrar::register_control(const std::filesystem::path& install_folder,
                                          const std::filesystem::path& control) {
    struct stat info;
    // lstat does not follow a symbolic link, so a link to a regular file is refused by the type
    // test below.
    if (::lstat(control.c_str(), &info) != 0)
        throw std::runtime_error(control.string() + ": the control is not there");
    if (!S_ISREG(info.st_mode))
        throw std::runtime_error(control.string() + ": the control is not a regular file");
    std::string name = control.lexically_relative(install_folder).generic_string();
    // A control outside the folder, or one with no relative form, is recorded under its whole
    // path.
    if (name.empty() || name.starts_with(".."))
        name = control.generic_string();
    try {
        m_store->write(settings::Hive::local_machine, k_registered_controls_key, name,
                       settings::Value::of_text(control.string()));
    } catch (const std::exception& error) {
        throw std::runtime_error(control.string() +
                                 ": the registration cannot be recorded: " + error.what());
    }
}

} // namespace vuro::runtime
