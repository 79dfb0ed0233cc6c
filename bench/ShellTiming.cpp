// Runs a database shell (sqlite3 or psql) as a child process with its output sent to /dev/null.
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
bool RunShellOnce(std::vector<std::string> words)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string program = words.front();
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

// Median seconds over repeat runs after one untimed warm-up run; negative when the shell fails.
double TimeShell(const std::vector<std::string>& words, int repeat)
{
    if (!RunShellOnce(words))
        return -1;
    std::vector<double> seconds;
    bool ok = true;
    for (int run = 0; run < repeat && ok; ++run)
        seconds.push_back(SecondsTaken([&] { ok = RunShellOnce(words); }));
    return ok ? Median(seconds) : -1;
}
} // namespace

double TimeSqliteShell(const wxString& file, const wxString& statement, int repeat)
{
    return TimeShell({"sqlite3", file.utf8_string(), statement.utf8_string()}, repeat);
}

double TimePsql(const wxString& connection, const wxString& statement, int repeat)
{
    return TimeShell({"psql", "-X", "-q", "-A", "-t", "-d", connection.utf8_string(), "-c", statement.utf8_string()},
                     repeat);
}
