// Kills `racer sim` with SIGKILL at random moments, again and again over one profile, and after
// every kill checks that nothing saved was lost:
//   - the database opens and is kept on disk, and no database or record was set aside as corrupt;
//   - the stored progress reads, and its level counter, finished games and coins are never below
//     those of the last save the run wrote to its trace, nor below what the previous check found;
//   - the next run, whose start reads what the kill left, logs no error (a database or record
//     that could not be used would say so).
//     crash_test --racer PATH --kills N [--content DIR] [--levels K] [--seed S] [--keep DIR]
// The first run goes unkilled to learn how long a run takes; the kills then fall anywhere in it.
// Exits 0 when every check held, 1 on a lost or corrupt save, 2 on bad arguments.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/GameData.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Record.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    std::string racer;
    std::string content;
    int kills = 0;
    int levels = 3;
    unsigned seed = 0;
    std::string keep;  // the work folder to use and keep (default: a temporary one, removed)
};

// What must never go backwards.
struct Progress {
    int levelLoop = 0;
    int playGameCount = 0;
    int coin = 0;

    static Progress Of(const GameData& d) { return {d.levelLoop, d.playGameCount, d.coin}; }
    bool AtLeast(const Progress& o) const {
        return levelLoop >= o.levelLoop && playGameCount >= o.playGameCount && coin >= o.coin;
    }
    std::string Text() const {
        return "levelLoop " + std::to_string(levelLoop) + ", playGameCount " + std::to_string(playGameCount) +
               ", coin " + std::to_string(coin);
    }
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last save of "data" that reached the trace whole (a kill can cut the last line short).
std::optional<Progress> LastReportedSave(const fs::path& trace) {
    std::optional<Progress> last;
    std::istringstream lines(ReadAll(trace));
    std::string line;
    while (std::getline(lines, line)) {
        if (lines.eof()) break;  // no newline yet: the line may be cut
        if (line.find("\"kind\":\"save\",\"key\":\"data\"") == std::string::npos) continue;
        const engine::JsonParseResult parsed = engine::ParseJson(line);
        const engine::JsonValue* value = parsed.Ok() ? parsed.value.Find("value") : nullptr;
        GameData data;
        if (value && value->kind == engine::JsonValue::Kind::String && engine::OverwriteFromJson(data, value->text))
            last = Progress::Of(data);
    }
    return last;
}

pid_t Spawn(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        std::cerr << "crash_test: cannot start " << args[0] << ": " << std::strerror(failed) << "\n";
        std::exit(2);
    }
    return pid;
}

// Waits up to `limit` for the process; kills it (SIGKILL) if it is still running then.
// True when it was killed, false when it ended by itself (its wait status in `status`).
bool KillAfter(pid_t pid, std::chrono::milliseconds limit, int& status) {
    const Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return true;
}

class CrashTest {
public:
    CrashTest(Options options, fs::path work) : options(std::move(options)), work(std::move(work)) {}

    int Run() {
        std::mt19937 random(options.seed);
        const char* players[] = {"good", "perfect", "random"};
        const char* wins[] = {"plain", "needle", "double"};
        const char* loses[] = {"give-up", "continue"};
        // The first run is not killed: it tells how long one takes.
        const Clock::time_point before = Clock::now();
        int status = 0;
        const pid_t first = Spawn(Command("good", "plain", "give-up", 1), work / "run.out", work / "run.err");
        if (KillAfter(first, std::chrono::minutes(5), status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::cerr << "crash_test: the first, unkilled run did not end cleanly; its errors:\n"
                      << ReadAll(work / "run.err");
            return 1;
        }
        const auto runTime = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before);
        if (!Check("after the unkilled first run")) return 1;
        std::uniform_int_distribution<long> delay(0, runTime.count() * 6 / 5);

        int finished = 0;
        for (int kill = 1; kill <= options.kills; ++kill) {
            const char* player = players[random() % 3];
            const char* win = wins[random() % 3];
            const char* lose = loses[random() % 2];
            const pid_t pid = Spawn(Command(player, win, lose, static_cast<unsigned>(random())), work / "run.out",
                                    work / "run.err");
            const std::chrono::milliseconds at(delay(random));
            if (!KillAfter(pid, at, status)) {
                ++finished;
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                    std::cerr << "crash_test: an unkilled run failed; its errors:\n" << ReadAll(work / "run.err");
                    return 1;
                }
            }
            const std::string when = "kill " + std::to_string(kill) + " at " + std::to_string(at.count()) +
                                     " ms (--player " + player + " --win " + win + " --lose " + lose + ")";
            if (!CheckStartLog(when) || !Check(when)) return 1;
        }
        std::cout << "crash_test: " << options.kills << " kills tried (" << finished
                  << " runs ended before their kill), one run " << runTime.count() << " ms, seed " << options.seed
                  << ": no save lost, no corrupt database or record; last stored " << seen.Text() << "\n";
        return 0;
    }

private:
    Options options;
    fs::path work;
    Progress seen;  // what the previous check found stored

    fs::path Profile() const { return work / "profile"; }

    std::vector<std::string> Command(const char* player, const char* win, const char* lose, unsigned seed) const {
        std::vector<std::string> args{options.racer, "sim", "--profile", Profile().string(), "--levels",
                                      std::to_string(options.levels), "--player", player, "--win", win, "--lose",
                                      lose, "--ads", "fill", "--seed", std::to_string(seed), "--trace",
                                      (work / "trace.jsonl").string()};
        if (!options.content.empty()) args.insert(args.end(), {"--content", options.content});
        return args;
    }

    // A run that starts after a kill reads what the killed one left: nothing it logs may say that
    // a database or a record could not be used. The killed run's own log holds that start.
    bool CheckStartLog(const std::string& when) const {
        std::istringstream lines(ReadAll(work / "run.err"));
        for (std::string line; std::getline(lines, line);) {
            if (line.find("[error]") == std::string::npos) continue;
            std::cerr << "crash_test: " << when << ": the run logged an error: " << line << "\n";
            return false;
        }
        return true;
    }

    bool Check(const std::string& when) {
        auto fail = [&](const std::string& what) {
            std::cerr << "crash_test: " << when << ": " << what << " (profile kept in " << work.string() << ")\n";
            return false;
        };
        for (const fs::directory_entry& e : fs::directory_iterator(Profile()))
            if (e.path().filename().string().find(".corrupt") != std::string::npos)
                return fail("a database was set aside as corrupt: " + e.path().filename().string());
        const std::optional<Progress> reported = LastReportedSave(work / "trace.jsonl");
        Progress stored;
        {
            engine::Preferences prefs(Profile());
            if (!prefs.IsPersistent()) return fail("the database cannot be opened on disk");
            if (prefs.HasKey("data.corrupt")) return fail("the progress record was set aside as unreadable");
            if (!prefs.HasKey("data")) {
                if (reported || seen.levelLoop > 0) return fail("the stored progress is gone");
                return true;
            }
            GameData data;
            if (const engine::JsonReadResult read = engine::OverwriteFromJson(data, prefs.GetString("data")); !read)
                return fail("the stored progress does not read: " + read.error);
            stored = Progress::Of(data);
        }
        if (reported && !stored.AtLeast(*reported))
            return fail("stored " + stored.Text() + " is behind the run's last save, " + reported->Text());
        if (!stored.AtLeast(seen)) return fail("stored " + stored.Text() + " is behind the last check's " + seen.Text());
        seen = stored;
        return true;
    }
};

bool ParseArguments(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        try {
            if (name == "--racer") o.racer = value;
            else if (name == "--content") o.content = value;
            else if (name == "--kills") o.kills = std::stoi(value);
            else if (name == "--levels") o.levels = std::stoi(value);
            else if (name == "--seed") o.seed = static_cast<unsigned>(std::stoul(value));
            else if (name == "--keep") o.keep = value;
            else return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return argc % 2 == 1 && !o.racer.empty() && o.kills > 0 && o.levels > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.seed = std::random_device{}();
    if (!ParseArguments(argc, argv, options)) {
        std::cerr << "usage: crash_test --racer PATH --kills N [--content DIR] [--levels K] [--seed S] [--keep DIR]\n";
        return 2;
    }
    const bool keep = !options.keep.empty();
    const fs::path work = keep ? fs::path(options.keep)
                               : fs::temp_directory_path() / ("racer-crash-test-" + std::to_string(getpid()));
    fs::remove_all(work / "profile");
    fs::create_directories(work / "profile");
    std::cout << "crash_test: seed " << options.seed << ", work folder " << work.string() << std::endl;
    const int result = CrashTest(options, work).Run();
    if (result == 0 && !keep) fs::remove_all(work);
    return result;
}
