// Runs the sqlite3 shell as a child process with its output sent to /dev/null.
#include "ShellTiming.h"

#include "Timing.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace
{
// True when the shell ran the statement and exited with status 0.
bool RunShellOnce(const std::string& file, const std::string& statement)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "sqlite3";
    std::vector<std::string> words = {program, file, statement};
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

double TimeSqliteShell(const wxString& file, const wxString& statement, int repeat)
{
    const std::string path = file.utf8_string();
    const std::string text = statement.utf8_string();
    if (!RunShellOnce(path, text))
        return -1;
    std::vector<double> seconds;
    bool ok = true;
    for (int run = 0; run < repeat && ok; ++run)
        seconds.push_back(SecondsTaken([&] { ok = RunShellOnce(path, text); }));
    return ok ? Median(seconds) : -1;
}
