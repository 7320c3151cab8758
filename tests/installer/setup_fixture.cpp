/*
 * Builds a temporary media and install folder, runs the built setup program there under a scripted
 * user, and turns the transcript it leaves into a result that tests can query. The constructor
 * lays out the folders, the link and the settings once; each run replaces the script and
 * transcript, while the install folder and settings carry over to the next run.
 */
#include "tests/installer/setup_fixture.hpp"

#include "platform/runtime/spawn.hpp"

#include <fstream>
#include <sstream>

namespace vuro::installer::test_setup {

const nlohmann::json& SetupRun::control(const std::string& id, std::size_t wait) const {
    static const nlohmann::json none;
    std::size_t seen = 0;
    for (const nlohmann::json& line : lines) {
        if (!line.contains("controls"))
            continue;
        // Only lines with controls are counted: for wait 1 the first such line meets seen 0 and is
        // skipped, and the second meets 1 and is searched.
        if (seen++ != wait)
            continue;
        for (const nlohmann::json& each : line["controls"])
            if (each["id"] == id)
                return each;
    }
    // A static null value stands for no match, so the reference stays valid; a match refers into
    // lines and lasts only as long as this run's result.
    return none;
}

std::vector<nlohmann::json> SetupRun::boxes() const {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& line : lines)
        if (line.contains("box"))
            out.push_back(line);
    return out;
}

SetupFolder::SetupFolder() : m_fonts(root()) {
    std::filesystem::create_directories(media());
    std::filesystem::create_directories(install());
    std::filesystem::create_symlink(vuro::test::built_program("setup"), media() / "setup");
    set_install_path(install().string());
}

void SetupFolder::set_install_path(const std::string& path) {
    vuro::test::write_file(root() / "settings" / "HKCU.reg",
                           "[Software\\VB and VBA Program Settings\\VURO\\Server Info]\n"
                           "\"Install\"=\"" +
                               path + "\"\n");
}

SetupRun SetupFolder::run(const std::string& script, const std::string& backend) const {
    vuro::test::write_file(root() / "script.txt", script);
    // Without this, a child that dies before writing would seem to have shown the previous run's
    // windows.
    std::filesystem::remove(root() / "transcript.jsonl");
    std::vector<std::string> environment = {
        "VURO_SETTINGS=" + (root() / "settings").string(),
        "VURO_UI=" + backend,
        "VURO_UI_SCRIPT=" + (root() / "script.txt").string(),
        "VURO_UI_TRANSCRIPT=" + (root() / "transcript.jsonl").string(),
        "XDG_DATA_HOME=" + (root() / "data").string(),
        "FONTCONFIG_FILE=" + (root() / "fonts.conf").string(),
        "HOME=" + root().string(),
    };
    if (const char* display = std::getenv("DISPLAY"))
        environment.push_back(std::string("DISPLAY=") + display);
    vuro::test::add_sanitizer_environment(environment);
    runtime::SpawnOptions options;
    options.environment = environment;
    options.output = root() / "setup.log";
    options.error = root() / "setup.log";
    runtime::Spawned child = runtime::spawn(media() / "setup", {}, options);
    SetupRun out;
    // A status of -1 marks a child that did not start. The wait has to come before the transcript
    // is read, since the child writes it while running.
    out.status = child.error ? -1 : runtime::wait_for(child.pid);
    std::ifstream in(root() / "transcript.jsonl");
    for (std::string line; std::getline(in, line);)
        out.lines.push_back(nlohmann::json::parse(line));
    return out;
}

} // namespace vuro::installer::test_setup
