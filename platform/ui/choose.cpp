/*
 * Settles which toolkit a run gets from four environment settings. They are checked first, then
 * the step script is read, and bad settings end in a ChoiceError before a toolkit is made. A
 * window that does not open is no error: the reason is written and control falls through to the
 * toolkit without a display.
 */
#include "platform/ui/choose.hpp"

#include "platform/ui/fltk/toolkit.hpp"
#include "platform/ui/none/toolkit.hpp"
#include "platform/ui/script/toolkit.hpp"

#include <cstdlib>
#include <ostream>

namespace vuro::ui {

namespace {

// A variable that is set but empty counts as unset, so an empty VURO_UI gives the default choice
// instead of a ChoiceError.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

UiEnvironment UiEnvironment::from_process() {
    return {variable("VURO_UI"), variable("VURO_UI_SCRIPT"), variable("VURO_UI_TRANSCRIPT"),
            variable("DISPLAY")};
}

std::unique_ptr<Toolkit> choose_toolkit(const UiEnvironment& environment, std::ostream& errors) {
    std::string chosen = environment.ui.value_or(environment.display ? "window" : "none");
    if (chosen != "window" && chosen != "script" && chosen != "none")
        throw ChoiceError("VURO_UI is \"" + chosen + "\"; it takes window, script or none");
    if (chosen == "script" && !environment.script)
        throw ChoiceError("VURO_UI=script needs the script of user steps in VURO_UI_SCRIPT");
    std::optional<Script> script;
    try {
        // With "none" the script is not read, so a bad path there cannot stop the run.
        if (environment.script && chosen != "none")
            script = read_script(*environment.script);
    } catch (const ScriptError& error) {
        throw ChoiceError(std::string("VURO_UI_SCRIPT: ") + error.what());
    }
    std::optional<std::filesystem::path> transcript;
    if (environment.transcript)
        transcript = *environment.transcript;
    // The script is present here: the check above refused a missing one, and a failed read threw.
    if (chosen == "script")
        return make_script_toolkit(std::move(*script), transcript, errors);
    if (chosen == "window") {
        WindowToolkitResult opened = open_window_toolkit(environment.display.value_or(""),
                                                         std::move(script), transcript, errors);
        if (opened.toolkit)
            return std::move(opened.toolkit);
        errors << "no window: " << opened.reason << "; going on without windows\n";
    }
    return make_none_toolkit(errors);
}

} // namespace vuro::ui
