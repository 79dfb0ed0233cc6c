// Runs a database shell (sqlite3 or psql) or another program as a child process with its output sent to /dev/null.
#include "ShellTiming.h"

#include "Timing.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace
{
// Starts the child with its output sent to /dev/null; 0 when it could not be started.
pid_t StartChild(std::vector<std::string> words)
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
    return spawned == 0 ? child : 0;
}

// True when the shell ran the statement and exited with status 0.
bool RunShellOnce(const std::vector<std::string>& words)
{
    const pid_t child = StartChild(words);
    int status = 0;
    return child != 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

ChildRun RunMeasured(const std::vector<std::string>& words)
{
    // A child started from this big process inherits its peak memory in the kernel's accounting, so the peak is
    // taken by GNU time, whose own child starts small.
    char report[] = "/tmp/tessaly-bench-time.XXXXXX";
    const int reportFile = mkstemp(report);
    ChildRun run;
    if (reportFile < 0)
        return run;
    close(reportFile);
    std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", report};
    timed.insert(timed.end(), words.begin(), words.end());
    run.seconds = SecondsTaken([&] { run.ok = RunShellOnce(timed); });
    std::ifstream in(report);
    run.ok = static_cast<bool>(in >> run.peakKilobytes) && run.ok;
    unlink(report);
    return run;
}
