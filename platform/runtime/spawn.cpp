/*
 * Starts a child through posix_spawn and collects its exit status. spawn builds the argument and
 * environment vectors and a list of file actions from the options, and the child carries those
 * actions out in order before the program runs. A failed start comes back as an error number in
 * Spawned, and a started child stays the caller's to pass to wait_for.
 */
#include "platform/runtime/spawn.hpp"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vuro::runtime {

namespace {

// Pointers into `texts` ending with the null that exec wants.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    // The pointers lead into the strings' own buffers, so `texts` must neither change nor go away
    // while they are in use.
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

class FileActions {
  public:
    explicit FileActions(const SpawnOptions& options) {
        posix_spawn_file_actions_init(&m_actions);
        // Comes first, so that relative redirection paths are resolved in the new working folder.
        if (!options.working_folder.empty())
            posix_spawn_file_actions_addchdir_np(&m_actions, options.working_folder.c_str());
        if (!options.input.empty())
            posix_spawn_file_actions_addopen(&m_actions, 0, options.input.c_str(), O_RDONLY, 0);
        if (!options.output.empty())
            write_to(1, options.output);
        if (!options.error.empty()) {
            // Opening the same file twice would give two independent write positions, and the
            // streams would overwrite each other; a duplicate shares one position.
            if (options.error == options.output)
                posix_spawn_file_actions_adddup2(&m_actions, 1, 2);
            else
                write_to(2, options.error);
        }
        posix_spawn_file_actions_addclosefrom_np(&m_actions, 3);
    }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    const posix_spawn_file_actions_t* get() const { return &m_actions; }

  private:
    void write_to(int descriptor, const std::filesystem::path& path) {
        posix_spawn_file_actions_addopen(&m_actions, descriptor, path.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }

    posix_spawn_file_actions_t m_actions;
};

} // namespace

Spawned spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              const SpawnOptions& options) {
    std::vector<std::string> argument_texts;
    argument_texts.reserve(arguments.size() + 1);
    argument_texts.push_back(program.string());
    argument_texts.insert(argument_texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointers_to(argument_texts);

    std::vector<std::string> environment_texts =
        options.environment.value_or(std::vector<std::string>{});
    std::vector<char*> own_environment = pointers_to(environment_texts);
    // An environment that is given but empty leaves the child with no variables; only an absent
    // one passes on the parent's.
    char* const* envp = options.environment ? own_environment.data() : environ;

    FileActions actions(options);
    Spawned out;
    // Both calls return the error number directly instead of setting errno.
    int error = options.search_path
                    ? ::posix_spawnp(&out.pid, argv[0], actions.get(), nullptr, argv.data(), envp)
                    : ::posix_spawn(&out.pid, argv[0], actions.get(), nullptr, argv.data(), envp);
    if (error != 0)
        out = {-1, error};
    return out;
}

int wait_for(pid_t pid) {
    int status = 0;
    // A signal handler may interrupt the wait, which is then repeated; any other failure, such as
    // a pid that is no child, gives 128.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return 128;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A child ended by SIGKILL, signal 9, gives 137.
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

} // namespace vuro::runtime
