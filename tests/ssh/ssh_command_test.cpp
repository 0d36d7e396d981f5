// QuickCommand against the test device: both output streams in one text in arrival order, the end of the
// output (EOF or close, not the exit status), the idle bound on each wait, and every way it fails.
#include "ssh_test_support.h"

#include <string>
#include <vector>

using namespace sshtest;

namespace {

void AnswersAreTheBytesTheCommandWrote()
{
    CkSsh ssh;
    if (!ConnectAndLogIn(ssh, TheDevice().mainHost))
        return;
    struct Case {
        const char* command;
        const char* charset;
        const char* answer;
    };
    const std::vector<Case> cases{
        {"echo hello", "ansi", "hello\n"},
        {"true", "ansi", ""},
        {"printf 'no line end'", "ansi", "no line end"},
        // Both streams, in the order they were written; the pauses let each line arrive on its own.
        {"echo a; sleep 0.2; echo b >&2; sleep 0.2; echo c", "ansi", "a\nb\nc\n"},
        {"echo only-error >&2", "ansi", "only-error\n"},
        // The exit status is no failure of the call.
        {"echo out; exit 3", "ansi", "out\n"},
        {"ls /no/such/dir 2>&1 | grep -c 'No such'", "ansi", "1\n"},
        // The shell exits (and its exit status is sent) while the background job still holds the output.
        {"(sleep 1; echo late) & echo early", "ansi", "early\nlate\n"},
        // Eight-bit bytes come back unchanged, whatever charset is named.
        {"printf 'caf\\351 \\344'", "ansi", "caf\xe9 \xe4"},
        {"printf 'caf\\351'", "utf-8", "caf\xe9"},
        {"echo \"$SSH_TTY\"", "ansi", "\n"},
    };
    for (const Case& c : cases) {
        CHECK_TEXT(ssh.QuickCommand(c.command, c.charset), c.answer);
        CHECK(ssh.LastMethodSuccess());
    }
}

void LargeAnswerArrivesWhole()
{
    CkSsh ssh;
    if (!ConnectAndLogIn(ssh, TheDevice().mainHost))
        return;
    const char* answer = ssh.QuickCommand("head -c 1048576 /dev/zero | tr '\\0' x; echo end >&2", "ansi");
    CHECK(ssh.LastMethodSuccess());
    CHECK(answer != nullptr);
    if (!answer)
        return;
    const std::string text = answer;
    CHECK_EQ(text.size(), size_t{1048576 + 4});
    CHECK_EQ(text.find_first_not_of('x'), size_t{1048576});
    CHECK_EQ(text.substr(1048576), std::string("end\n"));
}

// Each silence is bounded, the whole run is not.
void IdleTimeOutBoundsEachWait()
{
    CkSsh ssh;
    ssh.put_IdleTimeoutMs(1000);
    if (!ConnectAndLogIn(ssh, TheDevice().mainHost))
        return;
    for (const char* command : {"sleep 3", "echo first; sleep 3"}) {
        Stopwatch watch;
        CHECK_EQ(ssh.QuickCommand(command, "ansi"), static_cast<const char*>(nullptr));
        const long long took = watch.Ms();
        CHECK(!ssh.LastMethodSuccess());
        CHECK(took >= 900);
        CHECK(took <= 2500);
        // The connection survives, and the late output of the abandoned channel stays out of the next answer.
        CHECK(ssh.IsConnected());
        CHECK_TEXT(ssh.QuickCommand("echo again", "ansi"), "again\n");
    }
    Stopwatch watch;
    CHECK_TEXT(ssh.QuickCommand("for i in 1 2 3 4 5; do echo $i; sleep 0.5; done", "ansi"), "1\n2\n3\n4\n5\n");
    CHECK(watch.Ms() >= 2000);
}

// The command kills the server process that carries the connection.
void ConnectionLostMeansNoAnswer()
{
    CkSsh ssh;
    if (!ConnectAndLogIn(ssh, TheDevice().mainHost))
        return;
    CHECK_EQ(ssh.QuickCommand("echo partial; sleep 0.3; kill -9 $PPID", "ansi"), static_cast<const char*>(nullptr));
    CHECK(!ssh.LastMethodSuccess());
    CHECK(!ssh.IsConnected());
    CHECK_EQ(ssh.QuickCommand("echo again", "ansi"), static_cast<const char*>(nullptr));
    CHECK(!ssh.LastMethodSuccess());
}

void NoConnectionMeansNoAnswer()
{
    CkSsh fresh;
    CHECK_EQ(fresh.QuickCommand("echo x", "ansi"), static_cast<const char*>(nullptr));
    CHECK(!fresh.LastMethodSuccess());

    CkSsh ssh;
    if (!ConnectAndLogIn(ssh, TheDevice().mainHost))
        return;
    CHECK_TEXT(ssh.QuickCommand("echo x", "ansi"), "x\n");
    ssh.Disconnect();
    CHECK_EQ(ssh.QuickCommand("echo x", "ansi"), static_cast<const char*>(nullptr));
    CHECK(!ssh.LastMethodSuccess());
    CHECK_EQ(ssh.QuickCommand(nullptr, "ansi"), static_cast<const char*>(nullptr));
}

void LastTenTextsStayValid()
{
    CkSsh ssh;
    if (!ConnectAndLogIn(ssh, TheDevice().mainHost))
        return;
    std::vector<const char*> answers;
    for (int i = 0; i < 10; ++i)
        answers.push_back(ssh.QuickCommand(("echo " + std::to_string(i)).c_str(), "ansi"));
    for (int i = 0; i < 10; ++i)
        CHECK_TEXT(answers[i], std::to_string(i) + "\n");
    // A failed call returns no text and so keeps the ring as it was.
    ssh.put_IdleTimeoutMs(300);
    CHECK_EQ(ssh.QuickCommand("sleep 1", "ansi"), static_cast<const char*>(nullptr));
    CHECK_TEXT(answers[0], "0\n");
}

} // namespace

int main()
{
    AnswersAreTheBytesTheCommandWrote();
    LargeAnswerArrivesWhole();
    IdleTimeOutBoundsEachWait();
    ConnectionLostMeansNoAnswer();
    NoConnectionMeansNoAnswer();
    LastTenTextsStayValid();
    return test::Finish();
}
